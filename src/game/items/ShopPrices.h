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
