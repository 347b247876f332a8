/*
 * Holds the gems picked for sale in three collections that change together. gems_ and ids_ match
 * position by position in the order chosen, while chosen_ answers membership quickly.
 */
#include "features/forge/jeweler/GemSale.h"

#include <algorithm>

void GemSale::choose(const GoodsPtr& gem) {
    if (!gem || gem->typeId() == 0 || isChosen(gem->id())) return;
    estimate_ += worth(*gem);
    gems_.push_back(gem);
    ids_.push_back(gem->id());
    chosen_.insert(gem->id());
}

void GemSale::remove(const GoodsModel& gem) {
    const auto at = std::ranges::find(ids_, gem.id());
    if (at == ids_.end()) return;
    estimate_ -= worth(gem);
    // The offset comes from `at`, which erasing from ids_ would invalidate, so gems_ goes first.
    gems_.erase(gems_.begin() + (at - ids_.begin()));
    ids_.erase(at);
    chosen_.erase(gem.id());
}

void GemSale::refresh(const GoodsList& bagGems) {
    for (GoodsPtr& gem : gems_) {
        const auto fresh = std::ranges::find_if(bagGems, [&](const GoodsPtr& each) { return each->id() == gem->id(); });
        // A gem no longer in the bag keeps its last model, so gems_ still lines up with ids_.
        if (fresh != bagGems.end()) gem = *fresh;
    }
}

void GemSale::clear() {
    gems_.clear();
    ids_.clear();
    chosen_.clear();
    estimate_ = 0;
}
