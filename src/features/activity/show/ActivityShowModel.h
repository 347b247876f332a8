#pragma once

#include <optional>
#include <vector>

#include "base/Singleton.h"
#include "tables/shop2.h"
#include "ui/model/BaseModel.h"

namespace moxproto {
class m_shop_items_toc;
}

/// A good of the showcase's timed shop.
struct ShowcaseGood {
    int64_t shopId = 0;  ///< its goods id in shop2
    int64_t time = 0;
    int64_t num = 0;  ///< how many the player can still buy
    std::optional<gameconfig::shop2Row> shopVO;
    int64_t sortIndex = 0;
};

/// The goods of the showcase's shop, in their order.
class ActivityShowModel : public BaseModel, public Singleton<ActivityShowModel> {
public:
    static constexpr int64_t SHOP = 1011;

    void setShopInfo(const moxproto::m_shop_items_toc& reply);
    const std::vector<ShowcaseGood>& getShopItems() const { return itemList; }

private:
    std::vector<ShowcaseGood> itemList;
};
