/*
 * Keeps the latest list of each shop with its stock total and works out prices from the shop
 * table. A new list replaces the old one whole, and the signal then tells which shop changed.
 */
#include "features/recharge/daySpecial/DaySpecialModel.h"

#include "base/Containers.h"
#include "base/Log.h"
#include "config/derived/Shops.h"
#include "game/items/ShopPrices.h"

void DaySpecialModel::updateDaySpecialShopItemList(int64_t shopId, std::vector<DaySpecialGoods> list) {
    int64_t stock = 0;
    for (const auto& goods : list) stock += goods.sale_num;
    stock_[shopId] = stock;
    lists_[shopId] = std::move(list);
    // Emitted last, so that listeners read the new list and stock.
    listChanged.emit(shopId);
}

const std::vector<DaySpecialGoods>* DaySpecialModel::getDaySpecialShopItemList(int64_t shopId) const {
    return findIn(lists_, shopId);
}

std::optional<int64_t> DaySpecialModel::getDaySpecialShopItemNum(int64_t shopId) const {
    const int64_t* stock = findIn(stock_, shopId);
    return stock ? std::optional(*stock) : std::nullopt;
}

int64_t DaySpecialModel::discountedPrice(int64_t goodsId) {
    const auto* row = gameconfig::shop3().find(goodsId);
    if (!row) {
        gprint("每日特卖：商品{}不在商店表中", goodsId);
        return 0;
    }
    return ::discountedPrice(row->price(), row->discount());
}

int64_t DaySpecialModel::oneKeyPrice(int64_t shopId) const {
    const auto* list = getDaySpecialShopItemList(shopId);
    if (!list) return 0;
    int64_t total = 0;
    // Multiplying before dividing keeps the tenths: 3 pieces at 100 give 300 × 8 / 10 = 240. Goods
    // sold out add nothing.
    for (const auto& goods : *list)
        if (goods.sale_num > 0) total += discountedPrice(goods.id) * goods.sale_num * ONE_KEY_TENTHS / 10;
    return total;
}
