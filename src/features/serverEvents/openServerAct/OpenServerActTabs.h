#pragma once

#include <memory>

#include "features/serverEvents/openServerAct/OpenServerActPage.h"

// The pages of the first-week tabs, each made for its act type.

/// The level rush and the rebirth contests: tiers of which only so many copies are handed out.
std::unique_ptr<OpenServerActPage> newContestPage(int64_t type);
std::unique_ptr<OpenServerActPage> newRoyalPrivilegePage(int64_t type);

std::unique_ptr<OpenServerActPage> newAdvancePage(int64_t type);
std::unique_ptr<OpenServerActPage> newBossKillPage(int64_t type);
std::unique_ptr<OpenServerActPage> newLoginPage(int64_t type);
std::unique_ptr<OpenServerActPage> newRechargePage(int64_t type);
std::unique_ptr<OpenServerActPage> newFirstSiegePage(int64_t type);

std::unique_ptr<OpenServerActPage> newRebatePage(int64_t type);
/// The diamond rebate and the boss carnival: a picture, whose words the rules carry.
std::unique_ptr<OpenServerActPage> newPicturePage(int64_t type);
std::unique_ptr<OpenServerActPage> newRandomBossPage(int64_t type);
std::unique_ptr<OpenServerActPage> newDiamondBossPage(int64_t type);
std::unique_ptr<OpenServerActPage> newSalePage(int64_t type);
