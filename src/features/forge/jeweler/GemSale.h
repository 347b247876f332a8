#pragma once

#include <set>

#include "game/items/GoodsModel.h"

/// The gems chosen for sale to the gem merchant, in the order chosen, and the score they are estimated at. A gem
/// is worth its row's `reserveField` for each piece of the stack at the moment it was chosen.
class GemSale {
public:
    static int64_t worth(const GoodsModel& gem) { return gem.itemConfig().reserveField() * gem.p_goods().num; }

    bool isChosen(int64_t goodsId) const { return chosen_.contains(goodsId); }
    void choose(const GoodsPtr& gem);
    /// Takes it off at what it is worth now.
    void remove(const GoodsModel& gem);
    /// Keeps the choice but shows the fresh models of the gems still in the bag.
    void refresh(const GoodsList& bagGems);
    void clear();

    const GoodsList& gems() const { return gems_; }
    const std::vector<int64_t>& ids() const { return ids_; }
    int64_t estimate() const { return estimate_; }

private:
    GoodsList gems_;
    std::vector<int64_t> ids_;
    std::set<int64_t> chosen_;
    int64_t estimate_ = 0;
};
