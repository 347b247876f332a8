#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "base/Singleton.h"

namespace moxproto {
class m_role2_call_toc;
}

/// What the bag and the use of items need of other features. An unfilled one means "nothing".
struct BagHooks : Singleton<BagHooks> {
    // The bag fills these from the main screen. Positions are in world space; there is none for a button that is not
    // shown.
    std::function<std::optional<Vec2>(const std::string& key)> funcButtonPosition;
    std::function<std::optional<Vec2>(int floor, int weight)> activityIconPosition;
    std::function<void(int pushKind, std::function<void()> onClick)> addCallPush;
    std::function<void(int pushKind)> removeCallPush;

    /// While one of them is true, arriving goods do not fly to the bag button.
    std::vector<std::function<bool()>> gainFlightBlockers;
    std::function<void()> openRename;
    /// Has the server recycle these goods.
    std::function<void(const std::vector<int64_t>& goodsIds)> sendEquipsHandler;
    std::function<bool()> isMagicSealOpen;
    /// The dialog of another player's summons.
    std::function<void(const moxproto::m_role2_call_toc&)> showCallDialog;
};
