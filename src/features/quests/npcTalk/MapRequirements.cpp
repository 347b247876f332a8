/*
 * Checks the one condition a map sets for entry. The kind picks which column of the map's row is
 * compared with which value of the role, and the comparison also words the refusal. A kind without
 * a case gives the default result, which does not apply yet counts as met.
 */
#include "features/quests/npcTalk/MapRequirements.h"

#include "base/Text.h"
#include "features/quests/npcTalk/NpcTalkModel.h"
#include "game/recharge/RechargeModel.h"
#include "game/role/RoleModel.h"
#include "runtime/Hook.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/util/Dates.h"
#include "tables/mapServerVO.h"

namespace {

enum Limit { LEVEL = 1, GRADE = 2, SUPER_VIP = 3, MONTH_CARD = 5, OPEN_DAY = 9, POWER = 10, RECHARGE = 11, SEAL = 12 };

// Holding exactly the needed amount is enough. The refusal is worded even when the condition is
// met, with the needed number put in: 7 gives "开服第7天开启".
MapRequirement needs(int64_t needed, int64_t held, std::string_view refusal) {
    return {.applies = true, .met = needed <= held, .refusal = text::fill(refusal, needed)};
}

}  // namespace

MapRequirement MapRequirement::of(int64_t limit, int64_t mapId) {
    // The row is read before the kind is looked at, so `mapId` must be in the table even for a
    // kind that asks nothing.
    const auto map = gameconfig::mapServerVO().at(mapId);
    switch (limit) {
        case LEVEL: return needs(map.enter_level(), myRole().level(), "等级不足");
        case GRADE: return needs(map.enter_reincarnation(), myRole().grade(), "转生等级不足");
        case SUPER_VIP: return needs(map.enter_super_vip_level(), myRole().super_vip_level(), "至尊VIP等级不足");
        case MONTH_CARD: return needs(map.enter_vip_level(), dataGlobal().month_vip_lv, "月卡等级不足");
        case OPEN_DAY: return needs(map.open_day(), GameUtil::getFewDaysAfterOpenSever(), "开服第%d天开启");
        case POWER: return needs(map.power(), myRole().combat_power(), "战力达到%d开启");
        case RECHARGE:
            return needs(map.recharge_rmb(), RechargeModel::getInstance().getRechargeData().total_pay_money(),
                         "终身累充达到%d元开启");
        case SEAL: return needs(map.guanxi_lv(), callHook(npcHooks().getGuanXiLevel), "官玺等级达到%d级开启");
        default: return {};
    }
}
