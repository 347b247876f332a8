#pragma once

#include <cstdint>

/// The kinds of a merged server's first-day activities (`type` of their messages), which the client and the local
/// server share.
namespace mergeAct {

enum Type : int64_t {
    RECHARGE = 1,
    TREASURE = 2,
    CONSUME_RANK = 3,
    DIAMOND_BOSS = 6,
    LIMITED_SALE = 7,
    FIRST_CASTELLAN = 8,
    HALF_PRICE_ADVANCE = 9,
    RECHARGE_REBATE = 10,
    FISHING = 11,
    CONSUME_GIFT = 12,
    DOUBLE_TREASURE = 13,
    RECHARGE_RESET = 14,
    NIRVANA_BOSS = 15,
    NIRVANA_GIFTS = 16,
    NIRVANA_EXCHANGE = 17,
};

}  // namespace mergeAct
