#include "features/thunder/equipAdvance/EquipAdvanceController.h"
#include "features/thunder/rizAvoEquip/RizAvoEquipTabs.h"
#include "game/items/ItemEvents.h"
#include "game/items/WornModel.h"
#include "game/widgets/goods/AdvancePane.h"
#include "game/widgets/goods/GoodsItem.h"
#include "ui/lists/TableView.h"

namespace {

constexpr int64_t FIRST_POSITION = 1201, LAST_POSITION = 1210;
constexpr int GRID_CELLS = 20, GRID_COLUMNS = 4;
constexpr int CHOSEN_OPACITY = 80, FULL_OPACITY = 255;

/// The worn pieces in the order of their positions.
GoodsList wornPieces() {
    GoodsList pieces;
    for (int64_t position = FIRST_POSITION; position <= LAST_POSITION; ++position) {
        GoodsPtr piece = WornModel::getInstance().getEquipsByLoadPosition(position);
        if (piece && piece->id() > 0) pieces.push_back(std::move(piece));
    }
    return pieces;
}

}  // namespace

void RizAvoEquipUpLevelView::build() {
    pieces_ = wornPieces();
    pane_ = &place("pane", ui::newAdvancePane({
                               .attrs = {{"攻击:", "attack"},
                                         {"魔法:", "magic"},
                                         {"道术:", "daoshu"},
                                         {"防御:", "defense"},
                                         {"魔防:", "mofang"}},
                               .onAdvance = EquipAdvanceController::requireEquipAdvance,
                           }));
    grid_ = &place("grid", ui::newSimpleTableview({
                               .cell = "RizAvoEquipUpLevelView.cell",
                               .columns = GRID_COLUMNS,
                               .count = GRID_CELLS,
                               .updateCell =
                                   [this](TableCell& cell, int index) {
                                       const bool held = index <= static_cast<int>(pieces_.size());
                                       auto& icon = cell.placeOnce("icon", [] {
                                           return Node::make<GoodsItem>(
                                               nullptr, GoodsItemOptions{.clickEnable = true, .notRunScale = true});
                                       });
                                       icon.setModel(held ? pieces_.at(index - 1) : GoodsModel::create());
                                       icon.setPictureOpacity(index == chosen_ ? CHOSEN_OPACITY : FULL_OPACITY);
                                       icon.setClickCallback([this, index, held](const GoodsPtr&) {
                                           if (held) choose(index);
                                       });
                                   },
                           }));
    // The pane follows the piece now worn where the chosen one was: after an advance, the next piece of its line.
    listen<EventType::ROLE_EQUIP_CHANGED>([this] {
        if (chosenPosition_ == 0) return;
        if (const GoodsPtr worn = WornModel::getInstance().getEquipsByLoadPosition(chosenPosition_)) pane_->show(worn);
    });
}

void RizAvoEquipUpLevelView::choose(int index) {
    chosen_ = index;
    const GoodsPtr& piece = pieces_.at(index - 1);
    chosenPosition_ = piece->record()->loadposition;
    pane_->show(piece);
    grid_->flushView();
}
