/*
 * Lists the damaged equipment and asks for repairs of one piece or of all. build() gathers the
 * bag's and the worn pieces once, so the list stays as it is until the panel is built again. A
 * click travels as an event to select(), which follows the chosen piece's record, so durability
 * and cost are refreshed when a repair reply changes it.
 */
#include <fmt/format.h>

#include "features/inventory/maintain/MaintainController.h"
#include "features/inventory/maintain/MaintainEvents.h"
#include "features/inventory/maintain/MaintainViews.h"
#include "features/inventory/maintain/RepairCost.h"
#include "game/items/BagModel.h"
#include "game/items/WornModel.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/money/MoneyLabel.h"
#include "ui/lists/TableView.h"

namespace {

constexpr int MAINTAIN_EQUIP_VIEW_COLUMNS = 7, MAINTAIN_EQUIP_VIEW_LEAST_ROWS = 3;

// An unset current durability counts as 0, so such a piece is damaged if its maximum is above 0. A
// piece with a maximum of 0 is left out.
GoodsList damagedWorn() {
    GoodsList damaged;
    for (const GoodsPtr& goods : WornModel::getInstance().getAllLoadEquips()) {
        if (goods->p_goods().current_endurance.value_or(0) < goods->p_goods().endurance) damaged.push_back(goods);
    }
    return damaged;
}

/// Padded with empty cells to whole rows.
GoodsList padded(GoodsList list) {
    // Rounds up to whole rows, with at least three. No pieces give 21 cells, and 22 pieces give
    // (22 + 6) / 7 = 4 rows, thus 28 cells.
    const size_t cells = std::max<size_t>((list.size() + MAINTAIN_EQUIP_VIEW_COLUMNS - 1) / MAINTAIN_EQUIP_VIEW_COLUMNS,
                                          MAINTAIN_EQUIP_VIEW_LEAST_ROWS) *
                         MAINTAIN_EQUIP_VIEW_COLUMNS;
    while (list.size() < cells) list.push_back(GoodsModel::create());
    return list;
}

// A cell that already has an icon gets the new goods, instead of a second icon on top.
void fillCell(TableCell& cell, const GoodsPtr& goods) {
    if (auto* icon = cell.find<GoodsItem>("icon")) return icon->setModel(goods);
    cell.place("icon", Node::make<GoodsItem>(goods));
}

}  // namespace

void MaintainEquipView::build() {
    setTitleTxt("装备维修");
    bagPart_ = BagModel::getInstance().getAllEquipGoodsByEndurance();
    wornPart_ = damagedWorn();
    damaged_ = bagPart_;
    // Worn pieces follow those of the bag, and both parts are also kept apart for repairAll().
    damaged_.insert(damaged_.end(), wornPart_.begin(), wornPart_.end());

    auto& grid = place(
        "grid",
        ui::newList<GoodsPtr>({.cell = "MaintainEquipView.cell", .columns = MAINTAIN_EQUIP_VIEW_COLUMNS}, fillCell));
    grid.onSelect([](const GoodsPtr& goods) {
        // The padding cells hold goods without an id, so clicking one keeps the present choice.
        if (goods->id() > 0) dispatchEvent<EventType::MAINTAIN_EQUIP_SELECT>(goods);
    });
    grid.show(padded(damaged_));
    setText("enduranceCaption", "耐久度:");
    setText("costCaption", "维修费用:");
    setHtml("notice", HtmlUtil::font("月卡会员", ui::color::yellow1) +
                          HtmlUtil::font("可享受维修费用", ui::color::def1) +
                          HtmlUtil::font("八价优惠!", ui::color::yellow1));
    place("repairBtn", ui::newGreen1Button("修 理", [this] {
              if (!selected_) return ui::showTip("请选择需要维修的装备");
              MaintainController::requestMaintainEquip(selected_, selected_->isEquiped());
          }));
    place("repairAllBtn", ui::newYellow1Button("一键修理", [this] { repairAll(); }));
    listen<EventType::MAINTAIN_EQUIP_SELECT>(&MaintainEquipView::select);
    showSelected();
}

void MaintainEquipView::select(const GoodsPtr& goods) {
    // The old piece is let go first. Otherwise its changes would still redraw the panel, and
    // choosing the same piece twice would connect it twice.
    if (selected_) selected_->recordChanged.disconnect(*this);
    selected_ = goods;
    selected_->recordChanged.connect(*this, [this](auto&&...) { showSelected(); });
    showSelected();
}

void MaintainEquipView::showSelected() {
    // Before a choice is made, this shows 0 / 0 and a cost of 0.
    const GoodsRecord* record = selected_ ? &selected_->p_goods() : nullptr;
    setText("endurance",
            record ? fmt::format("{} / {}", record->current_endurance.value_or(0), record->endurance) : "0 / 0");
    place("cost", ui::newMoneyLabel(MONEY_TYPE_BSILVER, selected_ ? RepairCost::of(*selected_) : 0));
}

// One request covers one group, so damage in both needs two. An empty group is not asked for.
void MaintainEquipView::repairAll() const {
    if (!bagPart_.empty()) MaintainController::requestMaintainEquip(nullptr, false);
    if (!wornPart_.empty()) MaintainController::requestMaintainEquip(nullptr, true);
}
