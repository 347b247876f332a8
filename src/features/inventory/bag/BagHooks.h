#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "base/Singleton.h"
#include "runtime/Hook.h"

namespace moxproto {
class m_role2_call_toc;
}

/// What the bag and the use of items need of other features. An unfilled one means "nothing".
struct BagHooks : HooksOf<BagHooks> {
    // The bag fills these from the main screen. Positions are in world space; there is none for a button that is not
    // shown.
    HOOK(funcButtonPosition, std::optional<Vec2>(const std::string& key));
    HOOK(activityIconPosition, std::optional<Vec2>(int floor, int weight));
    HOOK(addCallPush, void(int pushKind, std::function<void()> onClick));
    HOOK(removeCallPush, void(int pushKind));

    /// While one of them is true, arriving goods do not fly to the bag button.
    std::vector<std::function<bool()>> gainFlightBlockers;
    HOOK(openRename, void());
    /// Has the server recycle these goods.
    HOOK(sendEquipsHandler, void(const std::vector<int64_t>& goodsIds));
    HOOK(isMagicSealOpen, bool());
    /// The dialog of another player's summons.
    HOOK(showCallDialog, void(const moxproto::m_role2_call_toc&));
};
