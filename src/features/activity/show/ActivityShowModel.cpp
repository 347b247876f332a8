/*
 * Joins the shop reply's parallel lists with the shop table and keeps the goods sorted for the
 * view.
 */
#include "features/activity/show/ActivityShowModel.h"

#include <algorithm>

#include "proto/shop.pb.h"

void ActivityShowModel::setShopInfo(const moxproto::m_shop_items_toc& reply) {
    itemList.clear();
    // The sale list sets the number of goods; where the time or amount list is shorter, the
    // missing values become 0.
    for (int k = 0; k < reply.sale_list_size(); ++k) {
        ShowcaseGood good{.shopId = reply.sale_list(k),
                          .time = k < reply.time_list_size() ? reply.time_list(k) : 0,
                          .num = k < reply.amount_list_size() ? reply.amount_list(k) : 0,
                          .shopVO = gameconfig::shop2().find(reply.sale_list(k))};
        // A good newer than the table keeps its place in the reply.
        good.sortIndex = good.shopVO ? good.shopVO->tabOrder() : k + 1;
        itemList.push_back(good);
    }
    // Stable, so goods with the same index stay in the order of the reply.
    std::ranges::stable_sort(itemList, {}, &ShowcaseGood::sortIndex);
    notifyChanged();
}
