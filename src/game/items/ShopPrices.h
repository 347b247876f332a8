#pragma once

#include <cstdint>

#include "config/RoleConstants.h"

/// The money that a shop row's `currency` stands for.
constexpr MoneyType moneyTypeOfCurrency(int64_t currency) {
    switch (currency) {
        case 1: return MONEY_TYPE_SILVER;
        case 2: return MONEY_TYPE_GOLD;
        case 3: return MONEY_TYPE_BSILVER;
        default: return MONEY_TYPE_BGOLD;
    }
}

/// `discount` is the percentage that is charged; 0 means no discount.
constexpr int64_t discountedPrice(int64_t price, int64_t discount) {
    return discount > 0 ? price * discount / 100 : price;
}

/// The money that the cost code of a 魔晶 exchange row stands for.
constexpr MoneyType moneyTypeOfExchangeCost(int64_t code) {
    constexpr int64_t BOUND_DIAMONDS = 30, INGOTS = 3;
    if (code == BOUND_DIAMONDS) return MONEY_TYPE_BGOLD;
    return code == INGOTS ? MONEY_TYPE_SILVER : MONEY_TYPE_GOLD;
}
