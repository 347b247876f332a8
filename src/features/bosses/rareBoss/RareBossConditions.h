#pragma once

#include <string>

#include "config/Term.h"

/// What a rare boss's entry condition asks, and whether the role meets it.
struct RareBossCondition {
    bool met = true;
    std::string text;  ///< shown in the detail
    std::string tip;   ///< why it is not met; empty when it is, or when nothing can be said
};

/// The role's standing against the conditions, gathered by the tab.
struct RareBossStanding {
    int64_t huntsToday = 0;
    int64_t diamondsToday = 0;        ///< recharged today
    int64_t moneyToday = 0;           ///< yuan recharged today
    int64_t moneyTodayNotBought = 0;  ///< of that, without direct purchases
};

/// The condition of a `conditions` cell: a kind and a value joined by "#", or "0" for none.
RareBossCondition getCond(const config::Term& conditions, const RareBossStanding& standing);
