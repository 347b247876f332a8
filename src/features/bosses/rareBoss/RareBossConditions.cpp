/*
 * Turns a condition cell of a rare boss into a verdict, a text for the detail and a tip for
 * refusal. The kind picks which figure is compared with the cell's value: today's totals come from
 * the caller's standing, the rest from the role or a hook.
 */
#include "features/bosses/rareBoss/RareBossConditions.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "features/quests/npcTalk/NpcTalkModel.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "tables/cfg_guanxi.h"

namespace {

// The numbers are those that the condition cells hold as their first part, so they must stay in
// step with the tables.
enum Kind {
    RARE_BOSS_CONDITIONS_HUNTS = 1,
    DIAMONDS = 2,
    SUPER_VIP = 3,
    GRADE = 4,
    LEVEL = 5,
    RARE_BOSS_CONDITIONS_POWER = 6,
    TEXT = 7,
    MONEY_NOT_BOUGHT = 8,
    MONEY = 9,
    SEAL = 10
};

std::string sealName(int64_t level) {
    const auto row = gameconfig::cfg_guanxi().find(level);
    return row ? row->name() : "";
}

}  // namespace

RareBossCondition getCond(const config::Term& conditions, const RareBossStanding& standing) {
    // A cell such as "0" has no second part and yields the default: met, with no text.
    if (conditions.size() < 2) return {};
    const int64_t kind = conditions[0].asInt();
    // Handled before the value is read as a number, since here it is words. `met` keeps its
    // default, so such a condition never bars entry.
    if (kind == TEXT) return {.text = conditions[1].text};
    const int64_t value = conditions[1].asInt();
    const std::string number = text::number(value);
    const auto& role = myRole();
    switch (kind) {
        // With a value of 5, 4 hunts today fail and 5 pass.
        case RARE_BOSS_CONDITIONS_HUNTS:
            return {standing.huntsToday >= value, "寻宝次数" + number + "次", "寻宝次数不足"};
        case DIAMONDS:
            return {standing.diamondsToday >= value, "充值" + number + "钻石", "今天充值达到" + number + "钻石"};
        case SUPER_VIP: return {role.super_vip_level() >= value, "至尊VIP" + number, "至尊VIP等级不足"};
        case GRADE: return {role.grade() >= value, "转生等级" + GameUtil::getFlyRaiseName(value), "转生等级不足"};
        case LEVEL: return {role.level() >= value, "等级" + number + "级", "人物等级不足"};
        case RARE_BOSS_CONDITIONS_POWER: return {role.combat_power() >= value, "战力达到" + number, "战力不足"};
        case MONEY_NOT_BOUGHT:
            return {standing.moneyTodayNotBought >= value, "今日充值" + number + "元",
                    "今日充值达到" + number + "元(不含直购)"};
        case MONEY: return {standing.moneyToday >= value, "今日充值" + number + "元", "今日充值达到" + number + "元"};
        case SEAL: return {callHook(npcHooks().getGuanXiLevel) >= value, "官玺达到" + sealName(value), "官玺等级不足"};
        // An unknown kind counts as met and shows nothing.
        default: return {};
    }
}
