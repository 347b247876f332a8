/*
 * Shows the bag's re-rolled equipment as a grid and sends the request to reset a piece. A click on
 * an icon opens the item's tip, the tip's button asks for confirmation, and the confirmation sends
 * the request. The grid does not change at that point: refresh runs again when
 * CHEMIST_SHUFFLE_UPDATE reports the replaced record.
 */
#include "features/growth/alchemist/AlchemistResetView.h"

#include "features/growth/alchemist/AlchemistEvents.h"
#include "features/growth/alchemist/AlchemistModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/tip/GoodsTip.h"
#include "proto/alchemist.send.h"
#include "ui/lists/TableView.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr int COLUMNS = 8;
constexpr size_t LEAST_ICONS = 32;

void confirmReset(const GoodsPtr& goods) {
    // Plain values are taken now, so the callback does not depend on the item while the dialog
    // waits.
    const int64_t id = goods->id();
    const bool inBag = goods->p_goods().bagid != 0;
    ui::confirm(
        "重置后将<font color='#ff0000'>失去所有洗炼属性</font>，是否确认？",
        [id, inBag] { send::m_alchemist_reset_tos(id, inBag); }, "reset_alchemist");
}

}  // namespace

void AlchemistResetView::build() {
    setTitleTxt("已洗炼装备重置");
    tableView_ = &place(
        "list", ui::newSimpleTableview({.cell = "AlchemistResetView.cell",
                                        .columns = COLUMNS,
                                        .updateCell = [this](TableCell& cell, int index) { fillCell(cell, index); }}));
    // Needs tableView_, so the table is placed first.
    refresh();
    listen<events::CHEMIST_SHUFFLE_UPDATE>(&AlchemistResetView::refresh);
}

void AlchemistResetView::refresh() {
    data_ = AlchemistModel::getInstance().getRinsedEquip(LEAST_ICONS);
    // Rounds up to whole rows: 32 items give 32 cells, 33 give 40.
    tableView_->flushView(static_cast<int>((data_.size() + COLUMNS - 1) / COLUMNS * COLUMNS));
}

void AlchemistResetView::fillCell(TableCell& cell, int index) {
    // Cells past the end of data_, which the rounding adds, get an empty item.
    const GoodsPtr goods = index <= std::ssize(data_) ? data_.at(index - 1) : GoodsModel::create();
    auto& icon = cell.placeOnce("icon", [] {
        return std::make_unique<GoodsItem>(nullptr, GoodsItemOptions{.clickEnable = true, .isShowNum = true});
    });
    icon.setModel(goods);
    // Set anew at each fill, so that a click opens the item now shown in the cell.
    icon.setClickCallback([goods](const GoodsPtr&) {
        if (goods->typeId() == 0) return;
        GoodsTip::showGoodsTip(goods, {.hideButtons = true, .extraButtons = {{"重置", confirmReset}}});
    });
    cell.setShown({"badge"}, goods->typeId() != 0);
}
