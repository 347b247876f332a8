#pragma once

#include <cstdint>

/// A reward's status as most messages that offer one give it: not earned yet, waiting to be claimed, or claimed.
/// The client and the local server share it.
enum ClaimStatus { CLAIM_UNMET = 0, CLAIM_CLAIMABLE = 1, CLAIM_CLAIMED = 2 };

/// Where a reward stands in a list of them: claimable first, then those not earned yet, claimed last.
constexpr int claimRank(int64_t status) {
    return status == CLAIM_CLAIMABLE ? 0 : status == CLAIM_CLAIMED ? 2 : 1;
}
