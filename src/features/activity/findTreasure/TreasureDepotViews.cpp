/*
 * Draws the treasure depot from the records in FindTreasureModel and sends the player's commands,
 * take all and tidy, to the server through FindTreasureController. Nothing here alters the
 * records: a command shows its effect once depotGoodsData changes and redraw runs. getGoodsList
 * stands apart from the drawing and picks recyclable equipment out of the same records.
 */
#include "features/activity/findTreasure/TreasureDepotViews.h"

#include <cmath>

#include "features/activity/findTreasure/FindTreasureController.h"
#include "features/activity/findTreasure/FindTreasureModel.h"
#include "game/items/ItemEvents.h"
#include "game/util/Equipment.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/tip/GoodsTip.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "tables/equipRecycle.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/TableView.h"

namespace {

FindTreasureModel& treasureDepotViewsModel() {
    return FindTreasureModel::getInstance();
}

// Rounds up to whole rows: 100 cells take 10 rows, so the grid shows 110. The cast comes before
// the division, as an integer division would give 9 rows and hide the last cell. A negative
// capacity counts as 0.
int rowsOf(int64_t capacity) {
    return static_cast<int>(
        std::ceil(static_cast<double>(std::max<int64_t>(capacity, 0)) / TreasureDepotView::COLUMNS));
}

void showDepotTip(const GoodsPtr& goods) {
    if (goods && goods->id() > 0) GoodsTip::showGoodsTip(goods, {.noCompare = true});
}

void takeAll() {
    if (treasureDepotViewsModel().getDepotGoodsNum() == 0) return ui::showTip("已全部提取完毕！");
    // Id 0 asks for every stack; the server stops at the first one that the bag cannot hold.
    FindTreasureController::m_hunt_depot_fetch_tos(0);
}

bool isRecyclable(const GoodsRecord& record, int64_t level, int64_t leastReborn, int64_t mostReborn) {
    const auto row = gameconfig::equipRecycle().find(record.typeid_);
    // Level and both tiers are inclusive bounds, and equipment without a row in the table is not
    // recyclable.
    if (!row || row->lev() > level || row->reborn() < leastReborn || row->reborn() > mostReborn) return false;
    // Unless the server is merged, the open day itself is still too early: with recycle_open_day
    // 3, the piece passes from day 4 on.
    if (!gameGlobal().isMerge && row->recycle_open_day() >= GameUtil::getFewDaysAfterOpenSever()) return false;
    // The same check lights the up rocket in fillCell, so a piece marked there is kept out of the
    // recycle.
    return !GameUtil::isHaveBestEquip(*GoodsModel::createWithPGoods(std::make_shared<GoodsRecord>(record)));
}

}  // namespace

void TreasureDepotView::build() {
    place("takeAll", ui::newGreen1Button("一键提取", takeAll)).kind(ButtonKind::Claims);
    place("tidy", ui::newGreen1Button("整    理", FindTreasureController::m_hunt_depot_tidy_tos))
        .kind(ButtonKind::Changes);
    watch(treasureDepotViewsModel().depotGoodsData, &TreasureDepotView::redraw);
    // A change of worn equipment leaves the depot records as they are, so this second trigger is
    // what has the rocket marks worked out again.
    listen<EventType::ROLE_EQUIP_CHANGED>(&TreasureDepotView::redraw);
}

void TreasureDepotView::redraw() {
    const int cells = rowsOf(treasureDepotViewsModel().getHuntDepotBagData().depot_num) * COLUMNS;
    if (grid_) return grid_->flushView(cells);
    grid_ = &place(
        "grid", ui::newSimpleTableview({.cell = "TreasureDepotView.cell",
                                        .columns = COLUMNS,
                                        .count = cells,
                                        .updateCell = [this](TableCell& cell, int index) { fillCell(cell, index); }}));
}

void TreasureDepotView::fillCell(TableCell& cell, int index) const {
    const auto& goods = treasureDepotViewsModel().getHuntDepotBagData().goods_lst;
    // The table counts cells from 1. With 5 goods, index 5 shows goods[4] and index 6 falls
    // through to the empty model.
    const size_t at = static_cast<size_t>(index - 1);
    GoodsPtr shown = at < goods.size() ? GoodsModel::createWithPGoods(goods[at]) : GoodsModel::create();
    auto& icon = cell.placeOnce("icon", [] {
        return std::make_unique<GoodsItem>(nullptr, GoodsItemOptions{.clickEnable = true,
                                                                     .isShowNum = true,
                                                                     .clickCallback = showDepotTip,
                                                                     .notRunScale = true,
                                                                     .scale = 0.9f});
    });
    // The icon is made once per cell, so model and rocket are both set on every fill; otherwise an
    // emptied cell would keep its former mark.
    icon.setModel(shown);
    icon.showUpRocket(shown->id() > 0 && GameUtil::isHaveBestEquip(*shown));
}

std::vector<int64_t> TreasureDepotView::getGoodsList(int64_t level, int64_t leastReborn, int64_t mostReborn) {
    std::vector<int64_t> ids;
    for (const RecordPtr& record : treasureDepotViewsModel().getHuntDepotBagData().goods_lst) {
        // Collects the id of the single record, not the typeid_ that finds its table row.
        if (isRecyclable(*record, level, leastReborn, mostReborn)) ids.push_back(record->id);
    }
    return ids;
}

void TreasureNpcDepotView::build() {
    setTitleLabel("#findTreasure/title.png");
    place("tab", ui::newLabel("宝藏仓库", 21, ui::color::def));
    place("page", std::make_unique<TreasureDepotView>());
}
