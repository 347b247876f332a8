/*
 * Draws one line about the boss that FieldBossModel features: floor, grade needed, name with
 * level, and a state that may be touched. Building the view asks the server for the list, and the
 * line is made anew when the model or the role's grade changes. Whether the strip is visible is
 * settled apart from its content, by the role's level and the state of the main screen.
 */
#include "features/instances/fieldBoss/YeWaiBossInfoView.h"

#include <fmt/format.h>

#include "features/instances/dungeon/DungeonController.h"
#include "features/instances/fieldBoss/FieldBossModel.h"
#include "features/instances/treasureMaps/TreasureMapModel.h"
#include "features/mainScreen/MainUIEvents.h"
#include "features/mainScreen/MainUIModel.h"
#include "game/role/RoleEvents.h"
#include "game/role/RoleModel.h"
#include "game/scene/SkillModule.h"
#include "game/util/Names.h"
#include "proto/dabao_fb.send.h"
#include "runtime/Helper.h"
#include "tables/monsterVO.h"

namespace {

constexpr int MIN_LEVEL = 80;
constexpr int YE_WAI_BOSS_INFO_VIEW_FONT_SIZE = 18;
constexpr float GAP = 4;

const char* stateText(int state) {
    switch (state) {
        case FieldBossModel::KILLED: return "已被击杀";
        case FieldBossModel::ALIVE: return "点击前往";
        case FieldBossModel::DEAD: return "已死亡";
        default: return "";
    }
}

std::unique_ptr<Label> newPart(std::string text, bool isGood = true) {
    return ui::newStrokeLabel(std::move(text), YE_WAI_BOSS_INFO_VIEW_FONT_SIZE, ui::metColor(isGood));
}

}  // namespace

void YeWaiBossInfoView::build() {
    send::m_dabao_fb_boss_tos();
    watch(FieldBossModel::getInstance(), [this] { createItem(); });
    // The grade decides the colour of the demand and whether the state can be touched, so a new
    // grade needs a new line. Level and instance state only show or hide the strip.
    listen<EventType::ROLE_GRADE_CHANGED>(&YeWaiBossInfoView::createItem);
    listen<EventType::ROLE_LEVEL_CHANGED>(&YeWaiBossInfoView::updateVisibility);
    listen<EventType::UPDATE_FUBEN_STATE>(&YeWaiBossInfoView::updateVisibility);
    // The events above report later changes only, so the first visibility is set here.
    updateVisibility();
}

void YeWaiBossInfoView::updateVisibility() {
    setVisible(myRole().level() >= MIN_LEVEL && MainUIModel::getInstance().getMainUIState() == MAINUI_STATE_NORMAL);
}

void YeWaiBossInfoView::createItem() {
    auto& line = place("line", ui::newRow(GAP));
    const auto boss = FieldBossModel::getInstance().featured();
    // With no boss listed, the fresh row stays empty and its background is hidden too.
    setShown({"bg"}, boss.has_value());
    if (!boss) return;

    const auto monster = gameconfig::monsterVO().at(boss->typeid_);
    const int64_t grade = TreasureMapModel::gradeNeeded(boss->map_id);
    const bool mayEnter = myRole().grade() >= grade;
    line.addItem(newPart(Helper::getNumText(boss->layer) + "层"));
    line.addItem(newPart("(" + GameUtil::getFlyRaiseName(grade) + ")", mayEnter));
    line.addItem(newPart(fmt::format("{}({}级)", monster.displayName(), monster.level())));
    // Too low a grade puts a refusal in place of the state. Otherwise the state's own text is
    // shown, and only ALIVE takes the met colour.
    auto& state = line.addItem(
        newPart(mayEnter ? stateText(boss->state) : "不可进入", mayEnter && boss->state == FieldBossModel::ALIVE));
    // A DEAD boss is coloured as unmet but can still be walked to; KILLED or too low a grade
    // leaves the text without a touch.
    if (mayEnter && boss->state != FieldBossModel::KILLED)
        ui::onTap(state, [typeId = boss->typeid_] { SkillModule::huntMonster(typeId); });
}
