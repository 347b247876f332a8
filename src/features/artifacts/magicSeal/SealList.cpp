/*
 * Draws the grid of seals that the tabs share and reports taps through options_.onSelect. show()
 * copies the given seals and builds a new grid over them, whose cells read seals_ and kept_
 * whenever they are updated or highlighted. keepMarked() changes kept_ by goods id, so marks
 * outlive both a tap elsewhere and a redraw until the owner lets them go.
 */
#include "features/artifacts/magicSeal/SealList.h"

#include "game/widgets/goods/GoodsItem.h"
#include "ui/lists/TableView.h"

void SealList::build() {
    setText("title", "我的魔印");
    setText("empty", options_.emptyText, ui::color::red);
}

void SealList::show(const GoodsList& seals) {
    seals_.clear();
    for (const GoodsPtr& seal : seals) {
        // A model of its own, so that the worn mark shows in this list alone.
        GoodsPtr shown = GoodsModel::createWithPGoods(seal->record());
        shown->is_moyin_show_tag = options_.markWorn;
        seals_.push_back(std::move(shown));
    }
    if (grid_) ui::removeSelf(*grid_);
    // Null from here on if there are no seals, which is what keepMarked() tests before it touches
    // the grid.
    grid_ = nullptr;
    setShown({"empty"}, seals_.empty());
    if (seals_.empty()) return;
    // Rounds up to whole rows, then to the least size: 21 seals give (21 + 3) / 4 = 6 rows, so 24
    // cells, while 5 seals give 8 and are raised to 20.
    const int cells = std::max<int>(LEAST_CELLS, static_cast<int>((seals_.size() + COLUMNS - 1) / COLUMNS) * COLUMNS);
    auto grid =
        ui::newSimpleTableview({.cell = "MagicSealView.cell",
                                .columns = COLUMNS,
                                .count = cells,
                                .updateCell =
                                    [this](TableCell& cell, int index) {
                                        // Null for the filler cells beyond the last seal; they get
                                        // an empty icon and no mark.
                                        const GoodsPtr* seal = nth(seals_, index);
                                        auto& icon =
                                            cell.place("icon", std::make_unique<GoodsItem>(seal ? *seal : nullptr));
                                        const bool marked = seal && kept_.contains((*seal)->id());
                                        icon.setOpacity(marked ? HIGHLIGHT_OPACITY : 255);
                                        cell.setShown({"selected"}, marked);
                                    },
                                .highlightCell =
                                    [this](TableCell& cell, bool on) {
                                        const GoodsPtr* seal = nth(seals_, cell.getIndex());
                                        // A cell that loses the tap highlight stays marked if its
                                        // seal is kept, so choosing several seals leaves all of
                                        // them dimmed.
                                        const bool marked = on || (seal && kept_.contains((*seal)->id()));
                                        cell.get<Node>("icon").setOpacity(seal && marked ? HIGHLIGHT_OPACITY : 255);
                                        cell.setShown({"selected"}, seal && marked);
                                    }});
    grid->setSelectItemHandler([this](int index) {
        if (const GoodsPtr* seal = nth(seals_, index)) options_.onSelect(*seal);
    });
    grid_ = &place("grid", std::move(grid));
}

void SealList::keepMarked(int64_t goodsId, bool kept) {
    if (kept) {
        kept_.insert(goodsId);
    } else {
        kept_.erase(goodsId);
    }
    // The id is already recorded in kept_, so the next show() marks the seal even though there is
    // no grid to update now.
    if (!grid_) return;
    // A seal let go loses the highlight of the tap that chose it too, or its cell would stay dimmed.
    const GoodsPtr* highlighted = nth(seals_, grid_->getSelectedIndex());
    if (!kept && highlighted && (*highlighted)->id() == goodsId) grid_->setItemSelected(0);
    grid_->flushView();
}
