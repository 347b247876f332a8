/*
 * Keeps a copy of the own role's buffs and compares it with the model after each change.
 * updateRoleBuffs() takes over the new map, records the end of a light buff, passes the map to the
 * views and then looks for buffs that have gone, for which announceEnd() shows a notice or offers
 * a renewal. News of the world level takes the same path.
 */
#include "features/mainScreen/head/BuffWatcher.h"

#include "config/derived/Combat.h"
#include "config/derived/Shops.h"
#include "features/mainScreen/MainUIModel.h"
#include "game/items/BagModel.h"
#include "game/items/ItemConstant.h"
#include "game/items/ItemEvents.h"
#include "game/items/ShopEvents.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "tables/truce.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr int64_t LIGHT_BUFFS[] = {3001, 3002};
constexpr int64_t NO_FIGHT_OFFER = 20010087;
constexpr int BUFF_TYPE_PROTECTION = 293;

bool isOnNoFightMap() {
    const auto row = gameconfig::truce().find(1);
    // Without row 1 in the table, no map counts.
    return row && contains(row->maps(), gameGlobal().map.mapId);
}

void renewNoFightProtection() {
    // Uses a token from the bag if there is one; otherwise the player is told, and the purchase
    // dialog opens if the shop has the offer.
    if (auto& bag = BagModel::getInstance(); bag.getAllGoodsBy410(ItemId::NO_FIGHT_TOKEN) > 0)
        return dispatchEvent<EventType::REQUEST_USE_GOODS>(bag.findFirst(ItemId::NO_FIGHT_TOKEN));
    NotifyOnScreen::add("免战牌不足，请通过商城购买");
    if (const auto* offer = gameconfig::shop3().find(NO_FIGHT_OFFER))
        openPanel<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(GoodsBuyOptions::of(*offer));
}

void announceEnd(const moxproto::p_actor_buf& buff) {
    if (buff.buff_type() == BUFF_TYPE_PROTECTION) {
        // The second case needs the end time to have been reached, so a buff taken off early asks
        // nothing.
        NotifyOnScreen::add("护体效果结束");
    } else if (buff.buff_id() == gameconfig::NO_FIGHT_BUFF && gameGlobal().serverTime >= buff.end_time() &&
               isOnNoFightMap()) {
        ui::createAlertView({.desc = "免战时间已到期，是否继续使用免战牌增加挂机保护时间？",
                             .btns = {{"取消"}, {"确定", renewNoFightProtection}},
                             .alertTag = "buffBtn",
                             .needCheckBox = false});
    }
}

}  // namespace

BuffWatcher::BuffWatcher() {
    ui::watch(this, MainUIModel::getInstance().p_actor_buffs, &BuffWatcher::updateRoleBuffs);
    listen<EventType::WORLDLEVEL_INFO>(&BuffWatcher::updateRoleBuffs);
}

void BuffWatcher::updateRoleBuffs() {
    // The old map is kept because a vanished buff's type and end time are found only there.
    const BuffMap before = std::exchange(p_actor_buffs_, MainUIModel::getInstance().getActorBuffs());
    for (const int64_t id : LIGHT_BUFFS) {
        // With both buffs present the end time of 3002 stands, being written last; with neither,
        // the old value stays.
        if (const auto* light = findIn(p_actor_buffs_, id)) dataGlobal().lightEffectTime = light->end_time();
    }
    dispatchEvent<EventType::UPDATE_BUFF_STATE_VIEW>(p_actor_buffs_);
    for (const auto& [id, buff] : before) {
        // A buff that is renewed under the same id is in both maps and is not announced.
        if (!p_actor_buffs_.contains(id)) announceEnd(buff);
    }
}
