#pragma once

#include <functional>
#include <string>

#include "runtime/events/EventArgs.h"
#include "tables/shop2.h"

/// What the quick-buy dialog offers: a shop's goods, or a feature's own.
struct ShopOffer {
    int64_t shopId = 0;
    int64_t goodsId = 0;
    int64_t typeId = 0;
    std::string goodName;
    int64_t currency = 0;
    int64_t price = 0;
    int64_t discount = 100;  ///< the percentage that is charged
};

struct GoodsBuyOptions {
    static GoodsBuyOptions of(const gameconfig::shop2Row& row, bool isBind = false) {
        return {.data = {row.shopId(), row.goodsId(), row.typeId(), row.goodName(), row.currency(), row.price(),
                         row.discount()},
                .isBind = isBind};
    }

    ShopOffer data;
    bool isBind = false;  ///< shows the item as bound
    /// Each, when above 0, caps the count: the most of one purchase, and the purchases left.
    int64_t maxNum = 0;
    int64_t limitNum = 0;
    /// The count offered first, within those caps; 1 unless given.
    int64_t num = 0;
    /// A line above the item, such as why it is offered.
    std::string tips;
    /// Gets the chosen count, in place of a purchase from the shop.
    std::function<void(int64_t count)> buyHandler;
};

struct BoughtGoods {
    int64_t shopId = 0;
    int64_t goodsId = 0;
    int64_t typeid_ = 0;
    int64_t num = 0;
};

DECLARE_PANEL_OPTIONS(OPEN_CLOSE_GOODS_BUY_VIEW, GoodsBuyOptions);
DECLARE_EVENT(RECV_BUY_SHOP_SUCESS_TOC_1, BoughtGoods);
