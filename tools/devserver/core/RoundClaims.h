#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "config/codes/ClaimStatus.h"
#include "devserver/core/Calendar.h"
#include "devserver/core/Player.h"

namespace devserver {

/// What a role reaches and claims in an event that runs in rounds of some days from the opening day: each round has
/// its own dates, and its counts (days counted, diamonds paid in, rows reached, claims) start anew with the next.
class RoundClaims {
public:
    RoundClaims(const Calendar& calendar, std::string key, int64_t days)
        : calendar_(calendar), key_(std::move(key)), days_(days) {}

    /// The round that runs today: its dates are the event's.
    Calendar::Cycle round() const { return calendar_.cycle(days_); }
    /// The role's count of that name in this round, kept under the event's key.
    int64_t& count(Player& player, const std::string& name) const { return player.ofCycle(key_ + "." + name, round()); }
    /// A row's status from its count of claims in this round and whether its condition is met.
    static ClaimStatus status(int64_t claimed, bool met) {
        return claimed > 0 ? CLAIM_CLAIMED : met ? CLAIM_CLAIMABLE : CLAIM_UNMET;
    }

private:
    const Calendar& calendar_;
    std::string key_;
    int64_t days_;
};

}  // namespace devserver
