/*
 * Connects the shop messages with the features that use them. Requests go out through static
 * helpers, and replies come back as signals or events: an item list goes to the signal of its
 * shop, a purchase becomes a tip and a global event. It also opens the quick-buy dialog on its
 * event.
 */
#include "features/inventory/shop/ShopController.h"

#include "features/inventory/shop/GoodsBuyView.h"
#include "proto/shop.send.h"

FEATURE_ENTRY(ShopController)

void ShopController::init() {
    quickBuy_.opensOn(EventType::OPEN_CLOSE_GOODS_BUY_VIEW,
                      {.whenOpen = WhenOpen::Rebuild, .gate = [](const OpenCloseRequest& request) {
                           // An offer with type id 0 names no item, so the gate turns it down.
                           return optionsOf<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(request).data.typeId != 0;
                       }});
    onMessage(&ShopController::m_shop_items_toc);
    onMessage(&ShopController::m_shop_buy_toc);
}

void ShopController::buyGoodsHandler(int64_t shopId, int64_t goodsId, int64_t count) {
    send::m_shop_buy_tos(shopId, goodsId, count);
}

void ShopController::requestShopItems(int64_t shopId) {
    send::m_shop_items_tos(shopId);
}

void ShopController::m_shop_items_toc(const moxproto::m_shop_items_toc& reply) {
    // Looks the shop up without adding an entry, so a list for a shop that `itemsOf` was never
    // called for is simply dropped.
    if (const auto* listeners = findIn(itemsByShop_, reply.shop_id())) listeners->emit(reply);
}

void ShopController::m_shop_buy_toc(const moxproto::m_shop_buy_toc& reply) {
    ui::showTip("购买成功");
    dispatchEvent<EventType::RECV_BUY_SHOP_SUCESS_TOC_1>(
        {reply.shop_id(), reply.goods_id(), reply.typeid_(), reply.num()});
}
