/*
 * Lists the thunder pieces that can be had, one cell for each row of the table. A row with a
 * compose id shows its material costs and is made through the forge; another row shows where the
 * piece comes from and jumps there. A successful compose refills the cells, because it changes
 * what the materials still allow.
 */
#include "config/derived/Forge.h"
#include "features/forge/ForgeEvents.h"
#include "features/forge/forge/ForgeController.h"
#include "features/forge/forge/ForgeModel.h"
#include "features/thunder/rizAvoEquip/RizAvoEquipTabs.h"
#include "game/jump/ConfigEvents.h"
#include "game/util/Names.h"
#include "game/widgets/goods/CostRow.h"
#include "game/widgets/goods/RewardStrip.h"
#include "tables/itemVO.h"
#include "tables/rizavog_compose.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/TableView.h"

namespace {

constexpr int ENTRIES_A_LINE = 2;

void make(const gameconfig::rizavog_composeRow& row) {
    if (row.composeId() > 0) {
        // A row without an item type sends nothing; otherwise one piece is made at each tap.
        if (row.type_id() != 0) ForgeController::sendCastingRequest(row.type_id(), 1);
        return;
    }
    // These pieces are not composed, so the button leads to their source and this window closes
    // behind it.
    jumpTo(row.opera());
    closePanel(EventType::OPEN_CLOSE_LEI_TIN_EQUIP_VIEW);
}

void fillEntry(TableCell& cell, const gameconfig::rizavog_composeRow& row) {
    // An unknown type falls back to an empty row, so the cell is still filled.
    const auto item = gameconfig::itemVO().find(row.type_id()).value_or(gameconfig::itemVORow());
    cell.place("icon", ui::newGoodsIcon(config::Item{row.type_id(), 1}));
    cell.setText("name", item.name(), ui::goodsColor(GameUtil::getIndexByItemColor(item.color())));
    auto& costs = cell.place("materials", ui::newRow(6));
    // Stays true for rows without a compose id, whose jump button is therefore usable at any time.
    bool enough = true;
    if (row.composeId() > 0) {
        const auto recipes = gameconfig::compose4();
        const auto* recipe = recipes->find(row.type_id());
        for (const config::Item& material : recipe ? materialsOf(*recipe) : ItemList{}) {
            auto& cost = costs.addItem(ui::newCostRow(material, {.caption = "", .showName = false}));
            // One material that falls short settles it: later ones that are met cannot turn it
            // back to true.
            enough = enough && cost.isMet();
        }
        cell.setText("getway", "");
    } else {
        cell.setText("getway", row.getway(), ui::color::def1);
    }
    // The row is captured by value, as the tap comes long after this call has returned.
    auto& button = cell.place("make", ui::newGreen3Button(row.btnname(), [row] { make(row); }));
    button.setGrey(!enough);
    button.enable(enough);
}

}  // namespace

void RizAvoEquipMakeView::build() {
    const auto& table = gameconfig::rizavog_compose();
    if (table.allcount() == 0) return;
    list_ =
        &place("list", ui::newSimpleTableview({.cell = "RizAvoEquipMakeView.entry",
                                               .columns = ENTRIES_A_LINE,
                                               .gap = 4,
                                               .count = static_cast<int>(table.allcount()),
                                               .updateCell = [](TableCell& cell, int index) {
                                                   // Cell indices and row numbers both start at 1, so
                                                   // the index needs no shift.
                                                   fillEntry(cell, gameconfig::rizavog_compose().atRowNumber(index));
                                               }}));
    listen<EventType::ITEM_COMPOSE_SUCC>([this] { list_->flushView(); });
}
