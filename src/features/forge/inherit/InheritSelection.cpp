/*
 * Decides what a touched item becomes. The first accepted touch sets the source and works out
 * which listed items are excluded; later ones set or replace the target, until clear() starts
 * over. The price exists only while both are chosen.
 */
#include "features/forge/inherit/InheritSelection.h"

#include "tables/equipInheritance.h"

InheritSelection::Touch InheritSelection::touch(const GoodsPtr& goods, const GoodsList& list) {
    if (!goods || goods->typeId() == 0) return {};
    if (!source_) {
        if (goods->p_goods().reinforce_result == 0) return {.refusal = "请选择已强化的装备作为源装备"};
        source_ = goods;
        exclude(list);
        return {.outcome = Outcome::Source};
    }
    // Tested by id, since the source is of its own kind and so is not among the excluded.
    if (goods->id() == source_->id()) return {.refusal = "不能选择相同的装备进行传承"};
    if (isExcluded(*goods)) return {.refusal = "请选择相同部位的装备"};
    target_ = goods;
    return {.outcome = Outcome::Target};
}

void InheritSelection::exclude(const GoodsList& list) {
    excluded_.clear();
    // The old exclusions are dropped even when no source is set.
    if (!source_) return;
    for (const GoodsPtr& goods : list)
        if (goods->kind() != source_->kind()) excluded_.insert(goods->id());
}

std::optional<int64_t> InheritSelection::price() const {
    if (!source_ || !target_) return std::nullopt;
    const auto row = gameconfig::equipInheritance().find(target_->itemConfig().color());
    if (!row) return std::nullopt;
    // The row follows the target's colour, the factor the source's points: a base of 1,000 and 25
    // points give 25,000.
    return row->basePrice() * source_->p_goods().reinforce_result;
}

void InheritSelection::clear() {
    source_ = nullptr;
    target_ = nullptr;
    excluded_.clear();
}
