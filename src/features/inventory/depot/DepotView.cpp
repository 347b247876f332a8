/*
 * Shows the depot and the bag as two grids and refills each when its own model reports a change. A
 * tap on goods only dispatches a request event; nothing is moved here, so the grids change once
 * the models do. A tap on a locked depot cell leads through offerExtension to a question with the
 * price, and only its second button sends the request.
 */
#include "features/inventory/depot/DepotView.h"

#include <fmt/format.h>

#include "features/inventory/depot/DepotController.h"
#include "game/items/BagModel.h"
#include "game/items/ItemActionEvents.h"
#include "game/widgets/goods/BagItem.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr int DEPOT_VIEW_BAG_COLUMNS = 5;

DepotModel& depotViewDepot() {
    return DepotModel::getInstance();
}

void putIntoBag(const GoodsPtr& goods) {
    dispatchEvent<EventType::REQUEST_PUT_BAG>(goods);
}

void putIntoDepot(const GoodsPtr& goods) {
    dispatchEvent<EventType::REQUSET_PUT_DEPOT>(goods);
}

}  // namespace

void DepotView::build() {
    setTitleTxt("仓库");
    depotViewDepot().setLastExtendPos(DepotModel::EXTEND_ITEM_TYPE);

    const BagCellOptions depotCells{
        .model = &depotViewDepot(), .clickCallback = putIntoBag, .draggable = false, .onLockedTap = offerExtension};
    depotGrid_ = place("depotGrid", make<BagGridView>(depotCells, DepotModel::PER_LINE_NUM, false));
    place("tidyBtn", ui::newGreen1Button("整理仓库", DepotController::sendTidyDepot));
    const BagCellOptions bagCells{.clickCallback = putIntoDepot, .classified = true};
    bagGrid_ = place("bagGrid", make<BagGridView>(bagCells, DEPOT_VIEW_BAG_COLUMNS));

    fillDepot();
    fillBag();
    watch(depotViewDepot().gridChanged, &DepotView::fillDepot);
    watch(BagModel::getInstance().gridChanged, &DepotView::fillBag);
}

void DepotView::fillDepot() {
    // Asks for DEPOT_MAX_GRID_NUM cells rather than the opened ones, so that cells still locked
    // have a place where they can be tapped.
    if (depotGrid_) depotGrid_->show(depotViewDepot().getAllDepotModels(), DepotModel::DEPOT_MAX_GRID_NUM);
}

void DepotView::fillBag() {
    const BagModel& bag = BagModel::getInstance();
    if (bagGrid_) bagGrid_->show(bag.getAllBagGoodsByBagPosition(), bag.getBagGridNum());
}

void DepotView::offerExtension(int position) {
    // Counts the cells up to and including the tapped one: with 15 open, a tap on cell 18 gives 3.
    const int count = position - depotViewDepot().getOpenedDepotItemCount();
    const OpenGridCost cost = depotViewDepot().getOpenGridCost(count);
    // A cost equal to a default-constructed one means that there is no price to offer, so no
    // question is asked.
    if (cost == OpenGridCost{}) return ui::showTip("该格子暂不能开启");
    ui::createAlertView(
        {.desc = HtmlUtil::format("立即扩展{}格子,\n将消耗{}仓库拓展格或者花费{}钻石", count, cost.items, cost.gold),
         .btns = {{}, {.action = [position] { DepotController::sendOpenDepotGridHandler(position); }}}});
}
