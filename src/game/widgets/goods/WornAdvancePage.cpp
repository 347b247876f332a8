/*
 * Lists worn pieces in a grid and shows the advance pane for the one tapped. `build` collects the
 * pieces once, and `choose` records both the cell and the wear position before it updates the pane
 * and the grid. The position is what later lets the equipment event find the piece now worn there.
 * Cells count from 1, so 0 means that nothing is chosen.
 */
#include "game/widgets/goods/WornAdvancePage.h"

#include "game/items/ItemEvents.h"
#include "game/items/WornModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "ui/lists/TableView.h"

namespace {

constexpr int GRID_CELLS = 20, WORN_ADVANCE_PAGE_GRID_COLUMNS = 4;
constexpr int CHOSEN_OPACITY = 80, FULL_OPACITY = 255;

}  // namespace

WornAdvancePage::WornAdvancePage(WornAdvancePageOptions options)
    : BaseLayer({.layout = options.layout}), options_(std::move(options)) {}

void WornAdvancePage::build() {
    for (int64_t position = options_.firstPosition; position <= options_.lastPosition; ++position) {
        // Positions without a worn piece are skipped, so a cell's number is not its position.
        GoodsPtr piece = WornModel::getInstance().getEquipsByLoadPosition(position);
        if (piece && piece->id() > 0) pieces_.push_back(std::move(piece));
    }
    pane_ = &place("pane", ui::newAdvancePane(options_.pane));
    grid_ = &place("grid", ui::newSimpleTableview({
                               .cell = options_.layout + ".cell",
                               .columns = WORN_ADVANCE_PAGE_GRID_COLUMNS,
                               .count = GRID_CELLS,
                               .updateCell = [this](TableCell& cell, int index) { fillCell(cell, index); },
                           }));
    listen<EventType::ROLE_EQUIP_CHANGED>([this] {
        if (chosenPosition_ == 0) return;
        // If nothing is worn there any more, the pane keeps what it shows.
        if (const GoodsPtr worn = WornModel::getInstance().getEquipsByLoadPosition(chosenPosition_)) pane_->show(worn);
    });
}

void WornAdvancePage::fillCell(TableCell& cell, int index) {
    // With 3 pieces, cells 1 to 3 hold one and 4 to 20 are blank and ignore taps.
    const bool held = index <= static_cast<int>(pieces_.size());
    auto& icon = cell.placeOnce("icon", [] {
        return Node::make<GoodsItem>(nullptr, GoodsItemOptions{.clickEnable = true, .notRunScale = true});
    });
    icon.setModel(held ? pieces_.at(index - 1) : GoodsModel::create());
    // The chosen piece is dimmed; the others are set back to full, as one of them may have been
    // chosen before.
    icon.setPictureOpacity(index == chosen_ ? CHOSEN_OPACITY : FULL_OPACITY);
    icon.setClickCallback([this, index, held](const GoodsPtr&) {
        if (held) choose(index);
    });
}

void WornAdvancePage::choose(int index) {
    chosen_ = index;
    const GoodsPtr& piece = pieces_.at(index - 1);
    chosenPosition_ = piece->record()->loadposition;
    pane_->show(piece);
    // Fills the cells again, so that the dimming moves from the old choice to the new.
    grid_->flushView();
}
