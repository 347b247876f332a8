#pragma once

#include <optional>
#include <set>
#include <string>

#include "game/items/GoodsModel.h"

/// The two items of an inheritance and the rules of choosing them: the source passes its strengthening on to a
/// target of the same kind. Items of the shown list whose kind differs from the source's are excluded as targets.
class InheritSelection {
public:
    /// What a touch on an item of `list` did.
    enum class Outcome { Source, Target, Refused };
    struct Touch {
        Outcome outcome = Outcome::Refused;
        std::string refusal;
    };
    Touch touch(const GoodsPtr& goods, const GoodsList& list);

    /// Computes the excluded items of a newly shown list; nothing while no source is set.
    void exclude(const GoodsList& list);
    bool isExcluded(const GoodsModel& goods) const { return excluded_.contains(goods.id()); }

    const GoodsPtr& source() const { return source_; }
    const GoodsPtr& target() const { return target_; }
    /// The ingots of passing the source's strengthening on to the target; nothing without both, or for a quality
    /// that the price table does not list.
    std::optional<int64_t> price() const;

    void clear();
    void clearTarget() { target_ = nullptr; }

private:
    GoodsPtr source_, target_;
    std::set<int64_t> excluded_;
};
