#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class TeamBossDropView;

/// A room that a call for teammates in chat names.
struct TeamBossCall {
    int64_t fbId = 0;
    int64_t teamId = 0;
};

/// The team bosses: their tab of the boss instance panel, whose rooms and dialogs live inside it, and the dice roll
/// for a fallen boss's drops.
class TeamBossController : public Controller<TeamBossController> {
public:
    void init();
    /// The room whose call in chat was followed, until the team-boss tab takes it to join it.
    std::optional<TeamBossCall> takeChatCall() { return std::exchange(chatCall_, std::nullopt); }

private:
    std::optional<TeamBossCall> chatCall_;
    PanelOpener<TeamBossDropView> drop_;
};
