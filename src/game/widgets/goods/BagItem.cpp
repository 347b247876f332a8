/*
 * Draws one cell of a bag-like container, and the scrolling grid that reuses such cells. A cell's
 * state has two sources: its record, where id 0 means empty, and the BagCells container, which
 * tells whether the position is open. createAndRemove() works out the marks and the allowed input
 * from both, and goodsModelHandler() chooses between that full redraw, a count refresh and
 * nothing.
 */
#include "game/widgets/goods/BagItem.h"

#include <fmt/format.h>

#include "game/animation/Effects.h"
#include "game/items/BagModel.h"
#include "game/items/WornModel.h"
#include "game/role/RoleModel.h"
#include "game/widgets/tip/GoodsTip.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr Size CELL_SIZE{86, 82};
constexpr int Z_GLOW = 4, Z_WARNING = 6;

}  // namespace

// The container is held by reference, so one given in the options must outlive the cell. The base
// takes only clickCallback out of the options, which leaves the other fields whole for the
// members.
BagItem::BagItem(GoodsPtr model, BagCellOptions options)
    : GoodsItem(std::move(model), {.clickCallback = std::move(options.clickCallback)}),
      cells_(options.model ? *options.model : BagModel::getInstance()),
      classified_(options.classified),
      draggable_(options.draggable),
      onLockedTap_(std::move(options.onLockedTap)) {}

void BagItem::build() {
    GoodsItem::build();
    // The reach decides which locked cells glow, so a change of it can start or end the glow while
    // the cell's record stays the same.
    cells_.extendReachChanged.connect(*this, [this] { refreshOpeningGlow(); });
}

std::string BagItem::getImgPath() const {
    // A real item, or a record with a nonzero state, keeps the base picture whether or not the
    // cell is open.
    if (getModel()->id() != 0 || getModel()->p_goods().state) return GoodsItem::getImgPath();
    return isOpened() ? "" : "#common/lockItem.png";
}

void BagItem::createAndRemove() {
    const bool holdsItem = isOpened() && getModel()->id() != 0;
    // Set before the base call, so that it does not work with the values of the previous record. A
    // locked cell takes taps as well as an item does; an open empty one does not.
    options_.clickEnable = holdsItem || !isOpened();
    options_.isShowNum = holdsItem;
    options_.dragEnable = holdsItem && !classified_ && draggable_;
    GoodsItem::createAndRemove();

    const bool broken = getModel()->isBroken();
    showBadge("current_enduranceImg", broken, "#common/tanhao.png", {64, 18}, Z_WARNING);
    // A broken item wears the warning alone, even when it beats the worn one.
    showUpRocket(!broken && beatsWornItem());
    refreshOpeningGlow();
}

void BagItem::goodsModelHandler(const GoodsRecord& now, const GoodsRecord& before, bool force) {
    // The fields whose change needs a full redraw. The count is left out because it has a cheaper
    // path below.
    const auto look = [](const GoodsRecord& record) {
        return std::tuple(record.id, record.typeid_, record.end_time, record.current_endurance);
    };
    // A list answer brings every record anew, with force; one equal to the record shown changes nothing drawn. A
    // change told of the same record (`notifyChanged`) is about something beside it, and redraws.
    if (&now != &before && now == before) return;
    if (force || now.id == 0 || look(now) != look(before)) {
        createAndRemove();
    } else if (now.num != before.num) {
        refreshCount();
    }
}

bool BagItem::beatsWornItem() const {
    const GoodsModel& goods = *getModel();
    if (goods.id() <= 0 || !goods.isEquipGoods() || !goods.fitsMyClass()) return false;
    const GoodsPtr worn = WornModel::getInstance().getEquipModelOnSameLoadposition(goods);
    // With nothing worn in that place, the mark appears only in a filtered list.
    if (!worn) return classified_;

    const int faction = myRole().faction_id();
    // A player without a faction (0) counts as being of the wrong one. A filtered list ignores the
    // faction and goes by combat power alone; equal power gives no mark.
    const bool wrongFaction = goods.isZhenYingEqiup() && (faction == 0 || faction != goods.itemConfig().faction_id());
    return (classified_ || !wrongFaction) && worn->itemConfig().combatPower() < goods.itemConfig().combatPower();
}

void BagItem::refreshOpeningGlow() {
    // With a reach of 45, a locked position 45 glows and 46 does not. The check of
    // openGridAnimation_ below keeps repeated redraws from stacking a second effect.
    if (classified_ || isOpened() || position() > cells_.getLastPosByExtend()) {
        ui::removeSelf(openGridAnimation_);
    } else if (!openGridAnimation_) {
        openGridAnimation_ =
            AnimationManager::showEffect("open_grid", *this, {.position = {SIZE / 2, 0}, .dir = 0, .zOrder = Z_GLOW});
    }
}

void BagItem::clickedHandler() {
    if (!isOpened()) {
        // This callback also runs in a filtered list; classified_ silences only the bag's own
        // offer.
        if (onLockedTap_) {
            onLockedTap_(position());
        } else if (!classified_) {
            offerExtension();
        }
    } else if (options_.clickCallback) {
        GoodsItem::clickedHandler();
    } else {
        GoodsTip::showGoodsTip(getModel());
    }
}

void BagItem::offerExtension() const {
    // Enough cells to reach the tapped one: position 45 with 40 open asks for 5.
    const int count = position() - cells_.getOpenedBagItemCount();
    const OpenGridCost cost = cells_.getOpenGridCost(count);
    // The action copies the count and holds nothing of the cell, which may be gone or reused by
    // the time the player answers. Agreeing only emits the request; its listeners do the opening.
    ui::createAlertView(
        {.desc = HtmlUtil::format("立即扩展{}格子,\n将消耗{}背包扩展格或者花费{}钻石", count, cost.items, cost.gold),
         .btns = {{}, {.action = [count] { BagExtension::getInstance().requested.emit(count); }}}});
}

BagGridView::BagGridView(const BagCellOptions& cellOptions, int columns, bool scrollBar)
    : TableView(
          {.cellSize = CELL_SIZE,
           .columns = columns,
           .scrollBar = scrollBar,
           .createCell = [] { return std::make_unique<TableCell>(LayerOptions{.size = CELL_SIZE}); },
           .updateCell = [this, cellOptions](TableCell& cell, int position) { fill(cell, position, cellOptions); }}) {}

void BagGridView::show(GoodsList models, int cellCount) {
    // Stored before flushView(), because fill() reads them.
    models_ = std::move(models);
    flushView(cellCount);
}

void BagGridView::fill(TableCell& cell, int position, const BagCellOptions& cellOptions) const {
    const auto* listed = nth(models_, position);
    // A position past the list gets an empty record that carries its position, by which BagItem
    // tells an open cell from a locked one.
    const GoodsPtr model = listed ? *listed : GoodsModel::createWithPGoods(makeRecord({.position = position}));
    // A reused cell keeps its BagItem and swaps the model, so the cell options count only when the
    // item is first made.
    if (auto* icon = cell.find<BagItem>("item")) return icon->setModel(model);
    ui::addCentered(cell, make<BagItem>(model, cellOptions)).setName("item");
}

std::optional<int> BagGridView::getPositionAt(Vec2 world) const {
    // A point outside the grid's own area is turned away before the cells are tried.
    if (!hitTest(world)) return std::nullopt;
    for (int position = 1; position <= getItemCount(); ++position) {
        if (const TableCell* cell = getCellByIndex(position); cell && cell->hitTest(world)) return position;
    }
    return std::nullopt;
}
