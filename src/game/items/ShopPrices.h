#pragma once

#include <cstdint>

#include "config/codes/RoleConstants.h"

/// The money that a shop row's `currency` stands for.
constexpr MoneyType moneyTypeOfCurrency(int64_t currency) {
    switch (currency) {
        case 1: return MONEY_TYPE_SILVER;
        case 2: return MONEY_TYPE_GOLD;
        case 3: return MONEY_TYPE_BSILVER;
        default: return MONEY_TYPE_BGOLD;
    }
}

/// What `count` units cost: `discount` is the percentage that is charged, 0 meaning no discount, and a part of a
/// coin is charged as a whole one, once for the lot.
constexpr int64_t discountedPrice(int64_t price, int64_t discount, int64_t count = 1) {
    constexpr int64_t WHOLE = 100;
    if (discount <= 0) return price * count;
    const int64_t cents = price * discount * count;
    return cents / WHOLE + (cents % WHOLE > 0 ? 1 : 0);
}

/// The money that the cost code of a 魔晶 exchange row stands for.
constexpr MoneyType moneyTypeOfExchangeCost(int64_t code) {
    constexpr int64_t BOUND_DIAMONDS = 30, INGOTS = 3;
    if (code == BOUND_DIAMONDS) return MONEY_TYPE_BGOLD;
    return code == INGOTS ? MONEY_TYPE_SILVER : MONEY_TYPE_GOLD;
}
