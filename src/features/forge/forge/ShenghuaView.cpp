/*
 * Supplies the SLOT_SHENGHUA line of the forge page that SlotLineView draws: its captions, bonus
 * table, level cap, buttons and price. SlotLineView::build() calls back into buildButtons(),
 * capOf(), bonusAt() and updateCost(), so those overrides must work before build() here reaches
 * its own steps. Gold changes redraw the price alone, while a slot update redraws both sides of
 * the page and then calls afterSlotUpdate().
 */
#include "features/forge/forge/ShenghuaView.h"

#include "base/Text.h"
#include "config/derived/Forge.h"
#include "features/forge/forge/ForgeController.h"
#include "features/mainScreen/MainUIHooks.h"
#include "features/quests/guide/PlayerGuideModule.h"
#include "game/role/RoleEvents.h"
#include "game/role/RoleModel.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/notices/GuideTip.h"

namespace {

constexpr int64_t SHENGHUA_VIEW_HELP_TEXT = 71;
constexpr int TYPE_SHENGHUA = 2;

// Gives null when the position's table has no row for the level; callers take that as no bonus and
// no price.
const gameconfig::equipSlotShenghuaRow* rowAt(int64_t position, int64_t level) {
    return gameconfig::equipSlotShenghuaBySlot()[position].find(level);
}

}  // namespace

ShenghuaView::ShenghuaView()
    : SlotLineView({.kind = SLOT_SHENGHUA,
                    .layout = "ShenghuaView",
                    .levelCaption = "升华等级：",
                    .curCaption = "当前升华:",
                    .nextCaption = "下级升华:",
                    .effect = "upgradesucces"}) {}

void ShenghuaView::build() {
    SlotLineView::build();
    redrawCostOn({EventType::ROLE_GOLD_CHANGED, EventType::ROLE_BGOLD_CHANGED});
    // Comes last because it looks up "btn", which buildButtons() places during
    // SlotLineView::build().
    setGuideObject();
}

std::optional<SlotBonus> ShenghuaView::bonusAt(int64_t position, int64_t level) const {
    const auto* row = rowAt(position, level);
    if (!row) return std::nullopt;
    return SlotBonus{row->attack(), row->defense()};
}

int64_t ShenghuaView::capOf(int64_t position) const {
    return ForgeModel::getSlotCanShenghuaLv(position, myRole().level());
}

void ShenghuaView::buildButtons() {
    place("btn", ui::newRed1Button("升 华",
                                   [this] {
                                       if (const auto position = ForgeSlotOrder::positionOf(selectedIndex()))
                                           ForgeController::m_equip_slot_foster_tos(TYPE_SHENGHUA, *position, 1, 1);
                                   }))
        .kind(ButtonKind::Changes);
    place("shwjBtn", ui::newRed1Button("一键10级", ForgeController::m_equip_slot_foster_batch_tos))
        .kind(ButtonKind::Changes);
    setText("costAllLbl", "（所有部位直升10级）");
    place("ibtn", ui::newHelpButton(SHENGHUA_VIEW_HELP_TEXT));
}

void ShenghuaView::updateCost() {
    const EquipSlotRecord* record = selected();
    // The price stands in the row of the current level and the next bonus in the row after it: at
    // level 3 the gold comes from row 3, while updateRight() shows the bonus of row 4. Without a
    // record or a row the price is hidden.
    const auto* cur = record ? rowAt(record->slot, record->shenghua_lv) : nullptr;
    showPrice({.caption = "所需消耗:",
               .amount = cur ? cur->gold() : 0,
               .met = cur && cur->gold() <= myRole().allGold(),
               .picture = "#common/gold.png",
               .shown = cur != nullptr});
}

void ShenghuaView::afterSlotUpdate() {
    if (!PlayerGuideModule::isInGuideMission()) return;
    place("guideTip0", ui::newGuideTip({.dir = 4, .say = "关闭界面"}));
}

void ShenghuaView::setGuideObject() {
    if (Node* button = find<Node>("btn"))
        callHook(mainUIHooks().setGuideObject, "ShenghuaView", *button, "shenghuaBtn");
}
