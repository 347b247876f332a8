#pragma once

#include <memory>

#include "features/serverEvents/openServerAct/OpenServerActPage.h"

// The pages of the first-week tabs, each made for its act type.

/// The level rush and the rebirth contests, whose tiers only so many can claim; the royal privileges and the login
/// days.
std::unique_ptr<OpenServerActPage> newContestTab(int64_t type);
/// The advancement race, the boss kills, the cumulative recharge and the first siege.
std::unique_ptr<OpenServerActPage> newProgressTab(int64_t type);
/// The recharge rebate, the random and the diamond boss, the limited sale, and the pages that are a picture.
std::unique_ptr<OpenServerActPage> newPageTab(int64_t type);
