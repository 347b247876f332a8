#pragma once

#include <map>

#include "base/Signal.h"
#include "game/items/ShopEvents.h"
#include "proto/shop.pb.h"
#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class GoodsBuyView;

/// Buying from the shops of the table `shop2`, for the features that show some of their goods.
class ShopController : public Controller<ShopController> {
public:
    void init();

    /// RECV_BUY_SHOP_SUCESS_TOC_1 follows a purchase.
    static void buyGoodsHandler(int64_t shopId, int64_t goodsId, int64_t count);
    /// The answer comes through `itemsOf`.
    static void requestShopItems(int64_t shopId);
    static Signal<const moxproto::m_shop_items_toc&>& itemsOf(int64_t shopId) {
        return getInstance().itemsByShop_[shopId];
    }

private:
    void m_shop_items_toc(const moxproto::m_shop_items_toc& reply);
    void m_shop_buy_toc(const moxproto::m_shop_buy_toc& reply);

    std::map<int64_t, Signal<const moxproto::m_shop_items_toc&>> itemsByShop_;
    PanelOpener<GoodsBuyView> quickBuy_;
};
