/*
 * A tap on a grid icon starts the flow: fillCell hands the piece to choose, which keeps it in
 * chosen_, and showChosen with showNext then fills both level columns, the cost and the grade
 * line. The button sends a request and changes nothing on the screen itself. New values come
 * through the two subscriptions made in build, after which refresh takes up the worn record and
 * draws again. pieces_ is read once in build, so the grid keeps its length for as long as the tab
 * stands.
 */
#include "features/growth/arsenal/ArsenalUpgradeView.h"

#include "base/Text.h"
#include "features/growth/arsenal/ArsenalLines.h"
#include "features/growth/arsenal/ArsenalModel.h"
#include "game/items/ItemEvents.h"
#include "game/items/WornModel.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "game/widgets/goods/CostRow.h"
#include "game/widgets/goods/GoodsItem.h"
#include "proto/equip_fursuit.send.h"
#include "ui/basics/Colors.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/lists/TableView.h"
#include "ui/notices/Tips.h"
#include "ui/text/MultiLabel.h"

namespace {

constexpr int64_t ARSENAL_UPGRADE_VIEW_HELP_TEXT = 160;
// Goes out as the request's level count. The dev server clamps that count to 1 through 10, and the
// button's caption names the same ten, so the three belong together.
constexpr int LEVELS_A_REQUEST = 10;
constexpr uint8_t CHOSEN_OPACITY = 80, PLAIN_OPACITY = 255;

/// A fresh item of the piece's type, bound as its row says.
GoodsPtr iconOf(const GoodsModel& piece) {
    return GoodsModel::create(config::Item{piece.typeId(), 1, piece.itemConfig().bind()});
}

// Level 21 gives "21级" followed by the name in the item row.
std::string nameAt(const GoodsModel& piece, int64_t level) {
    return text::number(level) + "级" + piece.itemConfig().name();
}

}  // namespace

void ArsenalUpgradeView::build() {
    pieces_ = ArsenalModel::pieceList();
    grid_ = &place(
        "grid", ui::newSimpleTableview({.cell = "ArsenalUpgradeView.cell",
                                        .columns = arsenal::GRID_COLUMNS,
                                        .count = static_cast<int>(pieces_.size()),
                                        .updateCell = [this](TableCell& cell, int index) { fillCell(cell, index); }}));
    // The names made here, such as "currentIcon" and "nextName", are the ones showChosen and
    // showNext look up later, so the prefixes must stay the same in all three places.
    for (const char* box : {"current", "next"}) {
        place(std::string(box) + "Icon", std::make_unique<GoodsItem>(GoodsModel::create()));
        setText(std::string(box) + "Name", "");
        arsenal::showLines(*this, box, std::nullopt);
    }
    place("cost", ui::newCostRow(config::Item{}, {.caption = ""}));
    place("grade", ui::newMultiLabel({{"需要转生等级："}, {""}})).setVisible(false);
    place("help", ui::newHelpButton(ARSENAL_UPGRADE_VIEW_HELP_TEXT));
    place("upgradeBtn", ui::newRed1Button("升10阶",
                                          [this] {
                                              // chosen_ is null until the first tap, and the
                                              // request reads its id, so this check has to come
                                              // first.
                                              if (!chosen_) return ui::showTip("请选择需要升阶的物品");
                                              send::m_equip_fursuit_upgrade_tos(chosen_->id(), chosen_->isEquiped(),
                                                                                LEVELS_A_REQUEST);
                                          }))
        .kind(ButtonKind::Changes);
    listen<EventType::ROLE_EQUIP_CHANGED>(&ArsenalUpgradeView::refresh);
    ArsenalModel::getInstance().update_upgrade_info.connect(*this, [this] { refresh(); });
}

void ArsenalUpgradeView::fillCell(TableCell& cell, int index) {
    // Cells count from 1: index 1 shows pieces_[0], and an index past the end of the list gets a
    // blank model.
    const GoodsPtr piece = index <= std::ssize(pieces_) ? pieces_.at(index - 1) : GoodsModel::create();
    auto& icon = cell.placeOnce(
        "icon", [] { return std::make_unique<GoodsItem>(nullptr, GoodsItemOptions{.clickEnable = true}); });
    icon.setModel(piece);
    icon.setOpacity(chosen_ && piece->id() != 0 && piece->id() == chosen_->id() ? CHOSEN_OPACITY : PLAIN_OPACITY);
    // The icon is made once for a cell, but the cell may be filled again, so each fill sets the
    // callback anew to hold the piece shown now. A blank cell has id 0 and ignores the tap.
    icon.setClickCallback([this, piece](const GoodsPtr&) {
        if (piece->id() != 0) choose(piece);
    });
}

void ArsenalUpgradeView::choose(const GoodsPtr& piece) {
    chosen_ = piece;
    showChosen();
    // Filling the cells again moves the dimmed look from the piece chosen before to this one.
    grid_->flushView(static_cast<int>(pieces_.size()));
}

void ArsenalUpgradeView::showChosen() {
    const GoodsModel& piece = *chosen_;
    const int64_t level = ArsenalModel::levelOf(piece);
    get<GoodsItem>("currentIcon").setModel(iconOf(piece));
    setText("currentName", nameAt(piece, level));
    const auto row = gameconfig::equip_fursuit_fight().find(level);
    arsenal::showLines(*this, "current", row);
    showNext(piece, level);
    // The row count serves as the top level: a piece whose level equals it has no further raise,
    // so the cost and its caption are hidden.
    const bool atTop = level + 1 > gameconfig::equip_fursuit_fight().allcount();
    setShown({"costCaption"}, !atTop);
    auto& cost = get<CostRow>("cost");
    cost.setVisible(!atTop);
    cost.show(row ? row->nextLvCost() : config::Item{});
    auto& grade = get<MultiLabel>("grade");
    grade.setVisible(!atTop && row);
    // Without a row there is no grade to name, and the line was hidden just above, so its old text
    // may stay.
    if (row) {
        grade.setString(GameUtil::getFlyRaiseName(row->need_grade()), 2);
        // Part 2 is the value after the caption. It turns red while the role's grade is below the
        // one this level's row asks for, and green from equality on.
        grade.setTextColor(myRole().grade() < row->need_grade() ? ui::color::red : ui::color::green, 2);
    }
}

void ArsenalUpgradeView::showNext(const GoodsModel& piece, int64_t level) {
    const auto next = gameconfig::equip_fursuit_fight().find(level + 1);
    auto& icon = get<GoodsItem>("nextIcon");
    icon.setVisible(bool(next));
    if (next) {
        icon.setModel(iconOf(piece));
        setText("nextName", nameAt(piece, level + 1));
        arsenal::showLines(*this, "next", next);
        return;
    }
    // At the top level the column is emptied first, then its third line is used for the "已满级"
    // notice. The order matters, since showLines would otherwise write over the notice.
    setText("nextName", "");
    arsenal::showLines(*this, "next", std::nullopt);
    setText(arsenal::lineName("next", 3), "          已满级");
}

// Both subscriptions can fire before a piece is chosen; there is nothing to renew then.
void ArsenalUpgradeView::refresh() {
    if (!chosen_) return;
    const auto entry = std::ranges::find(pieces_, chosen_->id(), &GoodsModel::id);
    if (entry != pieces_.end()) {
        // The worn record is looked up by the piece's load position and copied into a new model.
        // List and chosen_ must both point to that model, or the grid and the details would show
        // different states.
        const GoodsPtr worn = WornModel::getInstance().getEquipsByLoadPosition((*entry)->p_goods().loadposition);
        if (worn && worn->id() != 0 && (*entry)->isEquiped()) {
            *entry = GoodsModel::createWithPGoods(makeRecord(GoodsRecord(worn->p_goods())));
            chosen_ = *entry;
        }
    }
    grid_->flushView(static_cast<int>(pieces_.size()));
    showChosen();
}
