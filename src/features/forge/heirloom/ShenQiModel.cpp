/*
 * Keeps the last listing of each shop by shop id and tells listeners when one is replaced.
 */
#include "features/forge/heirloom/ShenQiModel.h"

#include <algorithm>

#include "proto/shop.pb.h"

const std::vector<DiscountEntry>& ShenQiModel::getDiscountDataByShopId(int64_t shopId) const {
    // A static empty list gives unknown shops something that a returned reference can safely
    // outlive the call with.
    static const std::vector<DiscountEntry> NONE;
    const auto found = byShop_.find(shopId);
    return found == byShop_.end() ? NONE : found->second;
}

bool ShenQiModel::hasDiscountOnOffer(int64_t shopId) const {
    return std::ranges::any_of(getDiscountDataByShopId(shopId),
                               [](const DiscountEntry& entry) { return entry.count != 0; });
}

void ShenQiModel::setDiscountData(const moxproto::m_shop_items_toc& reply) {
    std::vector<DiscountEntry> entries;
    const int pairs = std::min(reply.sale_list_size(), reply.amount_list_size());
    for (int i = 0; i < pairs; ++i) {
        // With three goods, two amounts and one time, two entries are kept and the second gets 0
        // seconds.
        entries.push_back({.goodsId = reply.sale_list(i),
                           .count = reply.amount_list(i),
                           .secondsLeft = i < reply.time_list_size() ? reply.time_list(i) : 0});
    }
    byShop_[reply.shop_id()] = std::move(entries);
    notifyChanged();
}
