/*
 * Keeps a player's choice among pieces shown in a table of icons, and words the confirmation for
 * what they yield. `show` sets the pieces and the number of cells, and the table calls `fill` for
 * each cell, which hands taps on to `tapped`. The choice is held twice, as `order_` for its
 * sequence and as `chosenIds_` for quick lookup, and the two must change together.
 */
#include "game/widgets/goods/RecyclePicker.h"

#include "base/Containers.h"
#include "base/Text.h"
#include "game/util/Names.h"
#include "game/widgets/goods/GoodsItem.h"

namespace {

// At least one column, as the constructor also clamps its own copy: the table and the row count in
// `show` have to agree.
TableViewOptions recyclePickerTableFor(const RecyclePickerOptions& options, std::function<void(TableCell&, int)> fill) {
    return {.cell = options.cell, .columns = std::max(options.columns, 1), .updateCell = std::move(fill)};
}

}  // namespace

// The base is built first, so it reads `options` before they are moved into the member.
RecyclePicker::RecyclePicker(RecyclePickerOptions options)
    : TableView(recyclePickerTableFor(options, [this](TableCell& cell, int index) { fill(cell, index); })),
      options_(std::move(options)) {
    // `show` divides by this, so 0 must not remain.
    options_.columns = std::max(options_.columns, 1);
}

void RecyclePicker::show(GoodsList pieces) {
    pieces_ = std::move(pieces);
    std::set<int64_t> shown;
    for (const GoodsPtr& goods : pieces_) shown.insert(goods->id());
    // Ids of pieces that are gone drop out while the rest keep their sequence; the set is then
    // rebuilt from what is left.
    std::erase_if(order_, [&](int64_t id) { return !shown.contains(id); });
    chosenIds_ = {order_.begin(), order_.end()};
    // Rounded up to whole rows: 21 pieces in 4 columns give (21 + 3) / 4 = 6 rows, 24 cells. With
    // 9 pieces it is 3 rows, which a `leastRows` of 5 raises to 20 cells.
    const auto rows = static_cast<int64_t>((pieces_.size() + options_.columns - 1) / options_.columns);
    flushView(std::max<int64_t>(rows, options_.leastRows) * options_.columns);
}

// The new sequence is that of the pieces, not of earlier taps. `onChange` is not called, as it is
// for taps only, so a caller updates its own views.
void RecyclePicker::chooseWhere(const std::function<bool(const GoodsModel&)>& test) {
    // The test may read the choice that it replaces.
    std::vector<int64_t> passed;
    for (const GoodsPtr& goods : pieces_) {
        if (test(*goods)) passed.push_back(goods->id());
    }
    order_.clear();
    chosenIds_.clear();
    for (const int64_t id : passed) add(id);
    refill();
}

void RecyclePicker::choose(int64_t goodsId) {
    if (add(goodsId)) refill();
}

// Refuses ids of 0 or below and those already chosen. It does not redraw, so that `chooseWhere`
// can add many and redraw once.
bool RecyclePicker::add(int64_t goodsId) {
    if (goodsId <= 0 || !chosenIds_.insert(goodsId).second) return false;
    order_.push_back(goodsId);
    return true;
}

void RecyclePicker::unchoose(int64_t goodsId) {
    if (!chosenIds_.erase(goodsId)) return;
    std::erase(order_, goodsId);
    refill();
}

// Looks each id up among the pieces shown; one that `choose` was given without such a piece is
// skipped here, though `chosenIds` lists it.
GoodsList RecyclePicker::chosen() const {
    GoodsList goods;
    for (const int64_t id : order_) {
        const auto found = std::ranges::find(pieces_, id, [](const GoodsPtr& piece) { return piece->id(); });
        if (found != pieces_.end()) goods.push_back(*found);
    }
    return goods;
}

void RecyclePicker::fill(TableCell& cell, int index) {
    const auto* listed = nth(pieces_, index);
    // Cells beyond the last piece get a blank model, whose taps `tapped` ignores by its id.
    const GoodsPtr goods = listed ? *listed : GoodsModel::create();
    auto& icon = cell.placeOnce("icon", [&] {
        return Node::make<GoodsItem>(goods,
                                     GoodsItemOptions{.clickEnable = true, .isShowNum = true, .notRunScale = true});
    });
    // Set at every fill, outside the maker, so that a cell filled again takes its present piece
    // and loses an old mark.
    icon.setModel(goods);
    icon.setClickCallback([this](const GoodsPtr& touched) { tapped(touched); });
    icon.showSelectEff(goods->id() > 0 && isChosen(goods->id()));
}

void RecyclePicker::tapped(const GoodsPtr& goods) {
    const int64_t id = goods->id();
    if (id <= 0) return;
    if (!isChosen(id)) {
        choose(id);
    } else if (options_.tapUnchooses) {
        unchoose(id);
    } else {
        // Nothing has changed, so `onChange` stays silent.
        return;
    }
    if (options_.onChange) options_.onChange();
}

void RecyclePicker::refill() {
    flushView();
}

// Type 5 ×2, type 7 ×1 and type 5 ×3 become type 5 ×5 and type 7 ×1. Other fields are those of the
// first item of the type.
ItemList GameUtil::sumByType(const ItemList& items) {
    ItemList sums;
    for (const config::Item& item : items) {
        const auto found = std::ranges::find(sums, item.typeid_, &config::Item::typeid_);
        if (found == sums.end()) {
            sums.push_back(item);
        } else {
            found->num += item.num;
        }
    }
    return sums;
}

Markup GameUtil::recycleConfirmText(const ItemList& yields, int64_t exp) {
    std::vector<std::string> parts;
    for (const config::Item& item : sumByType(yields))
        parts.push_back(getItemName(item.typeid_) + "×" + text::number(item.num));
    if (exp > 0) parts.push_back(text::number(exp) + "经验");
    // Escaped as a whole, so that characters in an item's name are not read as markup.
    return HtmlUtil::escape("回收成功可获得" + text::join(parts, "、") + "，确认回收选中装备？");
}

std::unique_ptr<RecyclePicker> ui::newRecyclePicker(RecyclePickerOptions options) {
    return Node::make<RecyclePicker>(std::move(options));
}
