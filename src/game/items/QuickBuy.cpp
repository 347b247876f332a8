/*
 * Looks an item up in the quick-buy shop and opens the buy dialog with that row's offer.
 */
#include "game/items/QuickBuy.h"

#include "config/derived/Shops.h"
#include "game/items/ShopEvents.h"
#include "runtime/events/Dispatcher.h"
#include "tables/itemVO.h"

bool offerQuickBuy(int64_t typeId, bool isBind) {
    const auto* offer = gameconfig::quickbuyshop2().find(typeId);
    // An offer without a row in the item table is refused as well.
    if (!offer || !gameconfig::itemVO().find(typeId)) return false;
    openPanel<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(GoodsBuyOptions::of(*offer, isBind));
    return true;
}
