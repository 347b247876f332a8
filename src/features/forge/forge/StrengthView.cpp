/*
 * Supplies the SLOT_REINFORCE line of the forge page: its captions and bonus table, a price in
 * silver and stones, and buttons that open the smelting and inheriting panels. SlotLineView drives
 * it through the overrides, and build() adds a redraw of the price when silver changes. If the
 * strengthening task is in progress at build time, a tip points at the strengthen button. guiding_
 * carries that state to afterSlotUpdate(), which takes the tip down once the task is no longer in
 * progress.
 */
#include "features/forge/forge/StrengthView.h"

#include "base/Text.h"
#include "config/derived/Forge.h"
#include "features/forge/forge/ForgeBaseView.h"
#include "features/forge/forge/ForgeController.h"
#include "features/forge/inherit/InheritEvents.h"
#include "features/forge/smelt/SmeltEvents.h"
#include "features/quests/mission/MissionModel.h"
#include "game/role/RoleEvents.h"
#include "game/role/RoleModel.h"
#include "ui/controls/ButtonKind.h"
#include "ui/controls/Buttons.h"
#include "ui/notices/GuideTip.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int64_t STRENGTH_VIEW_HELP_TEXT = 70;
constexpr int STRENGTH_VIEW_TYPE_STRENGTHEN = 1;

// Gives null when the position's table has no row for the level; bonusAt() then returns nothing
// and updateCost() hides the price.
const gameconfig::equipSlotReinforceRow* strengthViewRowAt(int64_t position, int64_t level) {
    return gameconfig::equipSlotReinforceBySlot()[position].find(level);
}

}  // namespace

StrengthView::StrengthView(ForgeBaseView& panel)
    : SlotLineView({.kind = SLOT_REINFORCE,
                    .layout = "StrengthView",
                    .levelCaption = "强化等级：",
                    .curCaption = "当前强化:",
                    .nextCaption = "下级强化:",
                    .effect = "strongsucces",
                    .shadow = true}),
      panel_(panel) {}

void StrengthView::build() {
    SlotLineView::build();
    redrawCostOn({EventType::ROLE_SILVER_CHANGED, EventType::ROLE_BSILVER_CHANGED});
    // When the task is not in progress, guiding_ stays false and afterSlotUpdate() has nothing to
    // take down.
    if (!MissionModel::getInstance().isStrengthenTaskIsProcessing()) return;
    guiding_ = true;
    // The button comes from buildButtons(), which SlotLineView::build() has already called. The
    // tip gets a name because afterSlotUpdate() finds it again as a child of this button.
    auto& button = get<Node>("qhwjBtn");
    ui::pointAtRightEnd(button, {.dir = 3, .say = "点击强化装备"}).setName("guideTip");
}

std::optional<SlotBonus> StrengthView::bonusAt(int64_t position, int64_t level) const {
    const auto* row = strengthViewRowAt(position, level);
    if (!row) return std::nullopt;
    return SlotBonus{row->attack(), row->defense()};
}

int64_t StrengthView::capOf(int64_t position) const {
    return ForgeModel::getSlotCanReinforceLv(position, myRole().level());
}

void StrengthView::buildButtons() {
    place("qhwjBtn", ui::newRed1Button("强化",
                                       [this] {
                                           ForgeController::m_equip_slot_foster_tos(
                                               STRENGTH_VIEW_TYPE_STRENGTHEN,
                                               *ForgeSlotOrder::positionOf(selectedIndex()), 0, 1);
                                       }))
        .kind(ButtonKind::Changes);
    place("yjqhBtn", ui::newRed1Button("一键强化", ForgeController::m_equip_slot_foster_all_tos))
        .kind(ButtonKind::Changes);
    setText("costAllLbl", "(消耗所有元宝和强化石)");
    place("ibtn", ui::newHelpButton(STRENGTH_VIEW_HELP_TEXT));
    place("smeltBtn", ui::opensPanel(ui::newTextButton("装备熔炼"), events::OPEN_CLOSE_SMELT_VIEW));
    place("inheritBtn", ui::opensPanel(ui::newTextButton("装备传承"), events::OPEN_CLOSE_INHERIT_VIEW));
}

void StrengthView::updateCost() {
    const EquipSlotRecord* record = selected();
    const auto* cur = record ? strengthViewRowAt(record->slot, record->reinforce_lv) : nullptr;
    showPrice({.caption = "消耗:",
               .amount = cur ? cur->silver() : 0,
               .met = cur && cur->silver() <= myRole().allSilver(),
               .picture = "#common/silver.png",
               .shown = cur != nullptr});
    // Stones are judged apart from silver, so each label has its own colour: with 30 stones needed
    // and 20 held, this one is red even if the silver suffices.
    const bool stonesMet = cur && myRole().strong() >= cur->strong();
    auto& stones = setText(
        "strongLbl",
        text::number(cur ? cur->strong() : 0) + "强化石（当前拥有：" + text::number(myRole().strong()) + "强化石)",
        stonesMet ? ui::color::yellow : ui::color::red);
    stones.setVisible(cur != nullptr);
}

void StrengthView::afterSlotUpdate() {
    if (!guiding_ || MissionModel::getInstance().isStrengthenTaskIsProcessing()) return;
    // Cleared before the tip is removed and the panel called, so later slot updates return at the
    // check above and this happens once per build.
    guiding_ = false;
    if (Node* tip = get<Node>("qhwjBtn").getChildByName("guideTip")) ui::removeSelf(*tip);
    if (panel_) panel_->addGuideCloseCatAni();
}
