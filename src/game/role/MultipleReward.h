#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/Singleton.h"
#include "game/vip/VipEvents.h"
#include "runtime/Hook.h"

/// The VIP privilege of claiming a reward several times over for diamonds.
namespace MultipleReward {

struct Hooks : HooksOf<Hooks> {
    HOOK(isHaveCeleBrationActivity, bool());
};

/// During a celebration event the reward is fivefold, at a price of its own.
bool isCelebration();
bool hasPrivilege();
int times();
/// The caption of the button that claims it.
std::string caption();
/// The line under that button: the VIP level that the role lacks, or else the price.
std::string hint(int64_t price);
/// False, with an offer to raise the VIP level, while the role lacks the privilege.
bool checkPrivilege(std::string alertTag, std::string offer = "提升VIP", std::optional<int> vipTab = {});

}  // namespace MultipleReward
