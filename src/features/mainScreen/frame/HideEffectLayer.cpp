/*
 * Shows a column of check boxes for hiding parts of the scene, reading each state from the setting
 * model and handing changes to the setting controller.
 */
#include "features/mainScreen/frame/HideEffectLayer.h"

#include "game/settings/SettingController.h"
#include "game/settings/SettingModel.h"
#include "ui/controls/CheckBox.h"

namespace {

// The boxes stand in this order; a new switch needs only a row here.
constexpr std::pair<HideType, const char*> SWITCHES[] = {
    {HideType::Role, "隐藏玩家"},
    {HideType::Monster, "隐藏怪物"},
    {HideType::RoleTitle, "隐藏玩家称号"},
    {HideType::SelfTitle, "隐藏自身称号"},
    {HideType::SkillEffect, "隐藏场景特效"},
    {HideType::GodWar, "隐藏玩家战宠"},
};

}  // namespace

void HideEffectLayer::build() {
    auto column = ui::newColumn(13);
    for (const auto& [type, label] : SWITCHES) {
        // The model is read once, while the column is built.
        column->addItem(
            ui::newCheckBoxButton({.label = label,
                                   .selected = SettingModel::getInstance().isHidden(type),
                                   .onChange = [type = type](bool on) { SettingController::setHidden(type, on); },
                                   .fontSize = 20}));
    }
    place("switches", std::move(column));
}

// A touch outside closes the layer, and the answer is true either way.
bool HideEffectLayer::onTouchBegan(const Touch& touch) {
    if (!hitTest(touch.location)) close();
    return true;
}
