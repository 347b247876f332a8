#pragma once

#include <deque>
#include <optional>

#include "features/bosses/BossEvents.h"
#include "runtime/time/TimerManager.h"
#include "ui/windows/BasePanel.h"

class AlertView;
class GoodsItem;
class ProgressBar;

/// The dice roll for a fallen team boss's drops: the item offered, a bar that empties in 30 seconds, a die that
/// rolls for it and a close button that passes. It goes on to the next item as the server finishes each.
class TeamBossDropView : public BasePanel {
public:
    explicit TeamBossDropView(const OpenCloseRequest& request);

    /// A new dice roll replaces the items and the end.
    void updateView(const TeamBossRolls& param);
    void onOneRollFinish(int64_t id);

protected:
    void build() override;
    void onEnter() override;
    void onExit() override;
    void onCloseClickedHandler() override;

private:
    void createContent();
    void startNext();
    void tick();
    void roll();
    void giveUp();

    std::optional<TeamBossRolls> param_;
    std::deque<TeamBossRolls::Roll> itemList_;
    size_t totalNum_ = 0;
    int64_t id_ = 0;
    int64_t endTime_ = 0;
    double progress_ = 100;
    bool waiting_ = false;
    bool holdsRoom_ = false;
    Timer timer_;
    /// The give-up prompt while it is open: one at a time, whichever opened it.
    Handle<AlertView> prompt_;
    /// The item that the open prompt asks whether to pass.
    int64_t promptFor_ = 0;
    GoodsItem* icon_ = nullptr;
    ProgressBar* bar_ = nullptr;
};
