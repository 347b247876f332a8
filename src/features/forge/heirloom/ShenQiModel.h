#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/Singleton.h"
#include "ui/model/BaseModel.h"

namespace moxproto {
class m_shop_items_toc;
}

/// One pack of a discount shop as the server listed it.
struct DiscountEntry {
    int64_t goodsId = 0;
    int64_t count = 0;        ///< stock left to the role
    int64_t secondsLeft = 0;  ///< until the stock is renewed
};

/// The divine artifacts' discount shops: what the server last listed of each.
class ShenQiModel : public BaseModel, public Singleton<ShenQiModel> {
public:
    /// The soul bead's discount packs.
    static constexpr int64_t SOUL_BEAD_DISCOUNT_SHOP = 8014;

    /// In the server's order; empty before the shop was listed and for a shop that sells nothing.
    const std::vector<DiscountEntry>& getDiscountDataByShopId(int64_t shopId) const;
    /// Whether one of the shop's packs is still in stock.
    bool hasDiscountOnOffer(int64_t shopId) const;

    /// Keeps the shop's listing in place of the one before. Lists that do not pair goods with stock are cut to the
    /// pairs they hold.
    void setDiscountData(const moxproto::m_shop_items_toc& reply);

private:
    std::map<int64_t, std::vector<DiscountEntry>> byShop_;
};
