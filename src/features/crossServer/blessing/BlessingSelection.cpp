/*
 * Keeps the rules of an offer: at most three different pieces that the same blessing takes, and
 * the sums that follow from them. The kind is not stored as such; selTypeId_ names a picked
 * piece's type, from which the blessing is looked up. It goes back to 0 whenever the list empties,
 * or the prize and the kind would outlast the pieces.
 */
#include "features/crossServer/blessing/BlessingSelection.h"

#include <algorithm>

#include "game/items/BagModel.h"

namespace {

bool isEmpty(const GoodsModel& piece) {
    const auto& record = piece.p_goods();
    return record.id == 0 && record.typeid_ == 0 && record.loadposition == 0;
}

}  // namespace

std::optional<gameconfig::cross_devil_dealRow> BlessingSelection::dealOf(int64_t typeId) {
    const auto* deal = gameconfig::cross_devil_deal2().find(typeId);
    if (!deal) return std::nullopt;
    return *deal;
}

GoodsList BlessingSelection::candidates() {
    return BagModel::getInstance().getAllBagGoods(
        [](const GoodsModel& goods) { return gameconfig::cross_devil_deal2().find(goods.typeId()) != nullptr; });
}

bool BlessingSelection::contains(int64_t goodsId) const {
    return std::ranges::any_of(pieces_, [goodsId](const GoodsPtr& piece) { return piece->id() == goodsId; });
}

// Before a pick nothing is of another kind; after it, a type that no blessing takes counts as
// another kind.
bool BlessingSelection::otherKind(int64_t typeId) const {
    const auto chosen = deal();
    const auto its = dealOf(typeId);
    return selTypeId_ != 0 && (!chosen || !its || chosen->deal_typeid() != its->deal_typeid());
}

BlessingSelection::Pick BlessingSelection::pick(const GoodsPtr& piece) {
    if (!piece || piece->id() == 0) return Pick::Ignored;
    // This comes before the count, so a full offer answers Full only to a new piece of the right
    // kind; duplicates and other kinds stay Ignored.
    if (!pieces_.empty() && (contains(piece->id()) || otherKind(piece->typeId()))) return Pick::Ignored;
    if (pieces_.size() >= MOST) return Pick::Full;
    selTypeId_ = piece->typeId();
    pieces_.push_back(piece);
    return Pick::Added;
}

void BlessingSelection::remove(int64_t goodsId) {
    std::erase_if(pieces_, [goodsId](const GoodsPtr& piece) { return piece->id() == goodsId; });
    if (pieces_.empty()) selTypeId_ = 0;
}

// Leaves selTypeId_ alone, since the added pieces share its blessing. Pieces already chosen are
// skipped, and the list's order decides which ones go in.
void BlessingSelection::fillFrom(const GoodsList& offered) {
    const auto chosen = deal();
    if (!chosen) return;
    for (const GoodsPtr& piece : offered) {
        if (pieces_.size() >= MOST) return;
        const auto its = dealOf(piece->typeId());
        if (its && its->deal_typeid() == chosen->deal_typeid() && !contains(piece->id())) pieces_.push_back(piece);
    }
}

bool BlessingSelection::dropEmptied() {
    const auto emptied = std::ranges::find_if(pieces_, [](const GoodsPtr& piece) { return isEmpty(*piece); });
    if (emptied == pieces_.end()) return false;
    pieces_.erase(emptied);
    if (pieces_.empty()) selTypeId_ = 0;
    return true;
}

void BlessingSelection::clear() {
    pieces_.clear();
    selTypeId_ = 0;
}

// Sums the pieces' own rates without the bonus: three at 7 give 21. A type without a rate adds
// nothing.
int64_t BlessingSelection::chance() const {
    int64_t sum = 0;
    for (const GoodsPtr& piece : pieces_) {
        if (const auto* rate = gameconfig::cross_devil_deal3().find(piece->typeId())) sum += rate->succ_rate;
    }
    return sum;
}

int64_t BlessingSelection::extra() const {
    const auto row = deal();
    if (!row) return 0;
    // Indexed by the number of pieces, with 0 for none; the minimum keeps the index within the
    // four entries.
    const int64_t extras[] = {0, row->ext_rate1(), row->ext_rate2(), row->ext_rate3()};
    return extras[std::min(pieces_.size(), MOST)];
}

int64_t BlessingSelection::price() const {
    const auto row = deal();
    if (!row) return 0;
    // Each entry is the total for that number, not a price per piece: the blades' 300000 for two
    // becomes 500000 for three.
    const int64_t costs[] = {0, row->cost1(), row->cost2(), row->cost3()};
    return costs[std::min(pieces_.size(), MOST)];
}
