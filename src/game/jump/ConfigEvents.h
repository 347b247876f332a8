#pragma once

#include <functional>
#include <span>
#include <string>

#include "config/ConfigEventConstants.h"
#include "runtime/events/EventArgs.h"

namespace config {
struct Jump;
}

/// A jump command: where to send the player, for a sender that need not know who handles it.
///     dispatchEvent<EventType::DO_CONFIG_EVENT>({ConfigEventConstants::FORGE, 2});
struct ConfigEventArgs {
    std::optional<int64_t> code{};
    std::optional<int64_t> param1{};  ///< most often a tab, else an id
    std::optional<int64_t> param2{};

    /// From the pieces of "247|1|70000104". One that is no number counts as missing.
    static ConfigEventArgs parse(std::span<const std::string> pieces);
    static ConfigEventArgs of(const config::Jump& cell);

    bool operator==(const ConfigEventArgs&) const = default;
};

/// The target of a link: "open|" and a jump command, or "npc|" and an id, with or without a leading "event:".
struct HrefRequest {
    std::string href;
    /// Runs when the role sets out for the NPC.
    std::function<void()> callback{};
};

DECLARE_EVENT(DO_CONFIG_EVENT, ConfigEventArgs);
DECLARE_EVENT(DO_HREF, HrefRequest);
/// Rich text, whose first link is followed.
DECLARE_EVENT(DO_LINK, std::string);

// Raised by jump codes alone.
DECLARE_EVENT(ADD_FRIEND, std::optional<int64_t>);
DECLARE_EVENT(GOTO_DABAO_TIPS, ConfigEventArgs);
DECLARE_EVENT(PLATFORM_SPECIAL);
DECLARE_EVENT(TGP_TITLE_SPECIAL);

/// Raises DO_CONFIG_EVENT with the code and first argument of a data cell.
void jumpTo(const config::Jump& cell);
