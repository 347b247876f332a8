#include "features/recharge/daySpecial/DaySpecialController.h"

#include <algorithm>

#include "features/inventory/shop/ShopController.h"
#include "features/recharge/daySpecial/DaySpecialEvents.h"
#include "features/recharge/daySpecial/DaySpecialModel.h"
#include "features/recharge/daySpecial/DaySpecialView.h"
#include "game/items/ShopEvents.h"
#include "proto/shop.send.h"

FEATURE_ENTRY(DaySpecialController)

namespace {

/// The lists of the shop's answer are parallel: an entry is made of the elements of one place in each.
void daySpecialShopItemsReturn(const moxproto::m_shop_items_toc& reply) {
    std::vector<DaySpecialGoods> list;
    for (int i = 0; i < reply.sale_list_size(); ++i) {
        list.push_back({.id = reply.sale_list(i),
                        .sale_num = i < reply.amount_list_size() ? reply.amount_list(i) : 0,
                        .time = i < reply.time_list_size() ? reply.time_list(i) : 0});
    }
    DaySpecialModel::getInstance().updateDaySpecialShopItemList(reply.shop_id(), std::move(list));
}

}  // namespace

void DaySpecialController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_DAYSPECIAL_VIEW, "allPlist/daySpecial.plist");
    for (const auto& tier : DAY_SPECIAL_TIERS)
        ShopController::itemsOf(tier.shopId).connect(*this, daySpecialShopItemsReturn);
    // The new stock comes as a new list.
    onMessage<moxproto::m_shop_auto_buy_toc>([] {});
    // A piece bought changes the stock, which the list tells.
    listen<EventType::RECV_BUY_SHOP_SUCESS_TOC_1>([](const BoughtGoods& bought) {
        if (std::ranges::find(DAY_SPECIAL_TIERS, bought.shopId, &DaySpecialTier::shopId) != DAY_SPECIAL_TIERS.end())
            requestDaySpecialItem(bought.shopId);
    });
    listen<EventType::REQUEST_SHOP_ENTER>([](const ShopVisit& visit) { send::m_shop_enter_tos(visit.shopid); });
    listen<EventType::REQUEST_SHOP_QUIT>([](const ShopVisit& visit) { send::m_shop_quit_tos(visit.shopid); });
}

void DaySpecialController::requestDaySpecialItem(int64_t shopId) {
    ShopController::requestShopItems(shopId);
}

void DaySpecialController::requestOneKeyBuy(int64_t shopId) {
    send::m_shop_auto_buy_tos(shopId);
}
