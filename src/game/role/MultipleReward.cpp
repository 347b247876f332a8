/*
 * Weighs the role's `free_vip_level` against one row of the VIP table and asks a hook whether a
 * celebration runs; the multiplier and the texts follow from these two answers. Nothing is stored
 * here, so both are asked anew on each call.
 */
#include "game/role/MultipleReward.h"

#include <fmt/format.h>

#include "game/role/RoleModel.h"
#include "runtime/Hook.h"
#include "tables/sysVipOpenLevel.h"
#include "ui/windows/AlertView.h"

namespace MultipleReward {
namespace {

constexpr int64_t PRIVILEGE_ROW = 7;

int64_t vipNeeded() {
    return gameconfig::sysVipOpenLevel().at(PRIVILEGE_ROW).vip();
}

}  // namespace

bool hasPrivilege() {
    // Reaching the needed level is enough: with 4 needed, level 4 passes and 3 does not.
    return myRole().free_vip_level() >= vipNeeded();
}

bool isCelebration() {
    return callHook(Hooks::getInstance().isHaveCeleBrationActivity);
}

int times() {
    return isCelebration() ? 5 : 3;
}

std::string caption() {
    return isCelebration() ? "五倍领取" : "三倍领取";
}

std::string hint(int64_t price) {
    return hasPrivilege() ? fmt::format("消耗{}钻石", price) : fmt::format("VIP{}可领取多倍", vipNeeded());
}

bool checkPrivilege(std::string alertTag, std::string offer, std::optional<int> vipTab) {
    if (hasPrivilege()) return true;
    // The player's choice never turns this answer into true; the offer leads to the VIP panel, and
    // the privilege has to be checked again afterwards.
    ui::createAlertView(
        {.desc = HtmlUtil::format("晋升VIP{}可领取多倍奖励，是否升级VIP？", vipNeeded()),
         .btns = {{}, {std::move(offer), [vipTab] { openPanel(EventType::OPEN_CLOSE_VIP_VIEW, {.index = vipTab}); }}},
         .alertTag = std::move(alertTag),
         .needCheckBox = false});
    return false;
}

}  // namespace MultipleReward
