#pragma once

#include <array>
#include <cstdint>

/// The coded values of a new server's first-week activities, which the client and the local server share: the kind
/// of an activity (`act_type` of its messages, `type` of its table) and the numbers that tie a kind's entries to its
/// rewards and days. An entry's `status` is a ClaimStatus.
namespace openServerAct {

enum Kind : int64_t {
    LEVEL_RUSH = 1,
    ADVANCE = 2,
    REBIRTH_CONTEST = 5,
    FIRST_SIEGE = 23,
    RECHARGE = 24,
    BOSS_KILL = 26,
    REBATE = 28,
    LOGIN = 29,
    RANDOM_BOSS = 30,
    ROYAL_PRIVILEGE = 31,
    DIAMOND_BOSS = 33,
    DIAMOND_REBATE = 34,
    REBIRTH_WELFARE = 35,
    SALE = 38,
    BOSS_CARNIVAL = 39,
};

/// The advancement races, which share the tab of kind 2: mount, wing, talisman, magic ring, spirit fire, soul,
/// meridian and god stone.
inline constexpr std::array<int64_t, 8> ADVANCE_TYPES = {2, 4, 3, 21, 18, 19, 20, 27};
/// The activities run on server days 1 to 7 of a server that has not merged.
inline constexpr int64_t LAST_DAY = 7;
/// A reward id is the act type times this, plus the entry's id.
inline constexpr int64_t REWARD_ID_BASE = 10000;

}  // namespace openServerAct
