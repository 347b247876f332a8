/*
 * Shows the advance of one worn piece and keeps up with the position it was opened for. The
 * request supplies a position, which decides the wording and the warning, and an item type, which
 * decides the attributes. The pane hands a tap to the controller, and the answer comes back as a
 * change of the worn pieces, which refreshes the pane with the new type.
 */
#include "features/thunder/equipAdvance/EquipAdvanceView.h"

#include "features/thunder/equipAdvance/EquipAdvanceController.h"
#include "game/items/ItemActionEvents.h"
#include "game/items/ItemEvents.h"
#include "game/items/WornModel.h"
#include "game/widgets/goods/AdvancePane.h"
#include "tables/itemVO.h"

namespace {

constexpr int64_t FIRST_FACTION_POSITION = 931, LAST_FACTION_POSITION = 940;

// Both ends count: 931 and 940 are faction positions, 941 is not.
bool isFactionPosition(int64_t position) {
    return position >= FIRST_FACTION_POSITION && position <= LAST_FACTION_POSITION;
}

/// The attributes that a kind of piece raises.
std::vector<AdvanceAttr> attrsOfKind(int64_t kind) {
    switch (kind) {
        case 194:
        case 195: return {{"伤害:", "amplify"}};
        case 196:
        case 197: return {{"免伤:", "immune"}};
        default: return {{"攻击:", "attack"}, {"防御:", "defense"}, {"魔防:", "mofang"}};
    }
}

}  // namespace

EquipAdvanceView::EquipAdvanceView(const OpenCloseRequest& request) : BasePanel({.style = 2}) {
    const auto options = optionsOf<EventType::OPEN_CLOSE_EQUIPADVANCE_VIEW>(request);
    curloadposition_ = options.loadposition;
    curEquipId_ = options.equipId;
}

void EquipAdvanceView::build() {
    // Goes into each caption: position 931 gives "装备进级", position 1201 gives "装备进阶".
    const std::string unit = isFactionPosition(curloadposition_) ? "级" : "阶";
    setTitleTxt("装备进" + unit);
    const auto row = gameconfig::itemVO().find(curEquipId_);
    // The attribute list is chosen once, from the piece the panel opens with; refresh changes only
    // the goods shown. A type without a row counts as kind 0 and gets attack and the two defenses.
    pane_ = &place("pane", ui::newAdvancePane({
                               .attrs = attrsOfKind(row ? row->kind() : 0),
                               .nextHeading = "下" + unit + "装备属性",
                               .idleCaption = "进 " + unit,
                               .advanceCaption = "进 " + unit,
                               .fullCaption = "满" + unit,
                               .shortTip = "当前材料不足，无法进" + unit,
                               .onAdvance = EquipAdvanceController::requireEquipAdvance,
                           }));
    setShown({"warning"}, isFactionPosition(curloadposition_));
    refresh();
    // Registered after pane_ is set, because refresh uses it.
    listen<EventType::ROLE_EQUIP_CHANGED>([this] {
        // The piece worn at the position followed; another position's change leaves it as it is.
        if (const GoodsPtr worn = WornModel::getInstance().getEquipsByLoadPosition(curloadposition_))
            curEquipId_ = worn->typeId();
        refresh();
    });
}

void EquipAdvanceView::refresh() {
    // Type 0 means no piece, and the pane is then left untouched.
    if (curEquipId_ != 0) pane_->show(GoodsModel::create(curEquipId_));
}
