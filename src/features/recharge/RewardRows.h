#pragma once

#include <functional>

#include "game/widgets/goods/ClaimList.h"

namespace recharge {

/// The rows of the recharge and spending rewards: "领取奖励" on each row, live only while it is claimable, a grey
/// "已领取" once claimed, in the order that the model gives.
inline ClaimListOptions rewardRows(std::function<void(int64_t id)> onClaim) {
    return {.onClaim = std::move(onClaim),
            .claimCaption = "领取奖励",
            .unmetCaption = "领取奖励",
            .claimedLook = ClaimedLook::GreyButton,
            .rowWidth = 860,
            .sorted = false};
}

}  // namespace recharge
