/*
 * Shows the tier of the next floor to challenge as a column of floors, with the gains of the
 * chosen one beside it. The next floor is read once, when the panel is created, and the whole view
 * is laid out around it. The first selection, taps and turns of the list all pass through choose,
 * which refuses floors that can't be shown and otherwise refreshes the details and the challenge
 * button. A challenge sends the entry request and closes the panel; what follows is up to the
 * controller.
 */
#include "features/instances/runeTower/InfiniteTowerView.h"

#include <fmt/format.h>

#include "config/codes/RoleConstants.h"
#include "engine/Action.h"
#include "features/instances/runeTower/BonusLine.h"
#include "features/instances/runeTower/InfiniteTowerController.h"
#include "features/instances/runeTower/InfiniteTowerEvents.h"
#include "game/animation/AnimationView.h"
#include "game/animation/Effects.h"
#include "game/role/RoleModel.h"
#include "game/widgets/money/MoneyLabel.h"
#include "proto/rune.send.h"
#include "runtime/Helper.h"
#include "runtime/state/GameGlobal.h"
#include "tables/skillVO.h"
#include "ui/lists/WheelList.h"

namespace {

using Model = InfiniteTowerModel;

constexpr int64_t INFINITE_TOWER_VIEW_HELP_TEXT_ID = 123;
constexpr double CHALLENGE_DELAY = 1;
constexpr float ARROW_SWING = 20, ARROW_SECONDS = 0.8f;
/// By class.
constexpr std::array STRENGTH_NAMES = {"攻击", "仙力", "巫力"};
// Unlike the result panel, this list includes combat power as a line of its own.
constexpr std::pair<const char*, int64_t TowerBonus::*> INFINITE_TOWER_VIEW_ATTRIBUTES[] = {
    {"血   量    ", &TowerBonus::hp},
    {"免   伤    ", &TowerBonus::immune},
    {"坚   韧    ", &TowerBonus::tough},
    {"战斗力   ", &TowerBonus::combatpower}};

std::string floorName(int64_t level) {
    return "第" + Helper::getNumText(level) + "层";
}

std::unique_ptr<Node> newSkillIcon(const gameconfig::skillVORow& skill) {
    // Copied into the button's callback, which runs long after this function has returned. The
    // skill's state is thus the one at the time the icon was built.
    const TowerSkill shown{skill.sid(), Model::getInstance().isSkillActive(skill.sid()),
                           Model::unlockingFloor(skill.sid())};
    auto icon = ui::newView("InfiniteTowerView.skill");
    icon->place("skillBtn",
                ui::newCustomButton(fmt::format("icon/goods/{}.png", skill.path()),
                                    [shown] { openPanel<EventType::OPEN_CLOSE_INFINITE_SKILL_VIEW>(shown); }))
        .leadsToAView()
        .setGreyEffect(!shown.open);
    icon->setText("name", skill.name());
    return icon;
}

}  // namespace

void InfiniteTowerView::build() {
    setTitleTxt("无 限 挑 战");
    setText("rewardTitle", "通过第一层奖励预览");
    place("help", ui::newHelpButton(INFINITE_TOWER_VIEW_HELP_TEXT_ID));
    // Starts grey; updateChallengeButton enables it after the delay if the chosen floor may be
    // challenged.
    place("challengeBtn", ui::newRed2Button("挑 战", [this] { challenge(); })).setGrey(true);
    addFloorList();
    addDecoration();
    // Comes last because it rewrites the reward title and looks up the challenge button, which
    // must be in place by then.
    choose(next_.level);
}

void InfiniteTowerView::addFloorList() {
    setPicture("tierName", fmt::format("#runeTower/name_{}.png", next_.type));
    // Each callback below keeps its own copy of the levels, since they outlive this method. The
    // list counts from 1 and the vector from 0, hence index - 1: for next floor (2, 4), index 1 is
    // the locked floor 5 and index 2 is floor 4.
    const std::vector<int64_t> levels = Model::getNeedShowTower(next_);
    auto& list = place("floors",
                       Node::make<WheelList>(TableViewOptions{.cell = "InfiniteTowerView.floor",
                                                              .count = static_cast<int>(levels.size()),
                                                              .updateCell = [this, levels](TableCell& cell, int index) {
                                                                  updateItem(cell, levels.at(index - 1));
                                                              }}));
    list.setSelectItemHandler([this, &list, levels](int index) {
        // The list turns only to a floor that choose accepts, so a tap on the roof, the ground or
        // a locked floor moves nothing.
        if (choose(levels.at(index - 1))) list.turnTo(index);
    });
    // Turning the list by hand selects as well. When a tap has already chosen the level, choose
    // returns early here.
    watch(list.turned, [this, levels](int index) { choose(levels.at(index - 1)); });
}

void InfiniteTowerView::addDecoration() {
    for (const char* name : {"fog1", "fog2"}) place(name, AnimationManager::showEffect("fog"));
    // The sign gives the direction: the left arrow goes 20 to the left and back, the right one 20
    // to the right and back. The two moves cancel out, so the arrows don't drift however often
    // they repeat.
    for (const auto& [name, outwards] : {std::pair("leftArrow", -ARROW_SWING), {"rightArrow", ARROW_SWING}}) {
        get(name).runAction(act::repeatForever(
            act::sequence(act::moveBy(ARROW_SECONDS, {outwards, 0}), act::moveBy(ARROW_SECONDS, {-outwards, 0}))));
    }
}

// A cell may be filled again for another level, so each part is set for both outcomes and the
// effects are created once and then shown or hidden. For next floor (2, 4), floor 5 wears the lock
// and chain, floor 4 the selection effect, and floors 3 to 1 the finish mark.
void InfiniteTowerView::updateItem(TableCell& cell, int64_t level) const {
    const bool isFloor = level > Model::GROUND && level < Model::ROOF;
    cell.setPicture("storey", isFloor                ? "#runeTower/2.png"
                              : level == Model::ROOF ? "#runeTower/3.png"
                                                     : "#runeTower/1.png");
    cell.setText("name", isFloor ? floorName(level) : "");
    const bool isLocked = isFloor && level > next_.level;
    cell.setShown({"nameBg"}, isFloor);
    cell.setShown({"lock"}, isLocked);
    // Once the whole tower is cleared, the next floor is still the top one, which then has both
    // the finish mark and the selection effect.
    cell.setShown({"finish"}, isFloor && Model::getInstance().isCleared({next_.type, level}));
    cell.placeOnce("chain", [] { return AnimationManager::showEffect("chain"); }).setVisible(isLocked);
    cell.placeOnce("choose", [] { return AnimationManager::showEffect("choose"); }).setVisible(level == next_.level);
}

bool InfiniteTowerView::choose(int64_t level) {
    // One upper bound covers locked floors and the roof, because the roof is level 11 and
    // next_.level is at most 10.
    if (level <= Model::GROUND || level > next_.level) return false;
    // Choosing the same level again succeeds without rebuilding the details or restarting the
    // button's delay. The field starts at 0, which the check above refuses, so the first accepted
    // choice does fill the panel.
    if (std::exchange(chosenLevel_, level) == level) return true;
    setText("rewardTitle", fmt::format("通关{}奖励预览", floorName(level)));
    showDetails({next_.type, level});
    updateChallengeButton({next_.type, level});
    return true;
}

void InfiniteTowerView::showDetails(TowerFloor floor) {
    const auto row = Model::getOneTowerConfig(floor);
    // Without a row the details stay as they were.
    if (!row) return;
    const TowerBonus before = Model::bonusAt(Model::previousFloor(floor)), after = Model::bonusAt(floor);
    auto& lines = place("attributes", ui::newColumn(10));
    for (const auto& [label, value] : INFINITE_TOWER_VIEW_ATTRIBUTES)
        lines.addItem(newBonusLine(label, before.*value, after.*value, ui::color::green));

    const auto rewards = row->reward();
    // Shows the amount of the first reward, or 0 if the floor has none.
    place("diamonds", ui::newMoneyLabel(MONEY_TYPE_BGOLD, rewards.empty() ? 0 : rewards.front().num));
    const auto* strength = nth(STRENGTH_NAMES, myRole().category());
    place("strength",
          ui::newValueLabel("通关实力推荐：", (strength ? *strength : "") + text::number(row->recommended_attack()),
                            ui::color::white));
    showSkills(row->gradeskillid2());
}

void InfiniteTowerView::showSkills(const std::vector<int64_t>& skillIds) {
    auto& row = place("skills", ui::newRow(16));
    for (const int64_t skillId : skillIds) {
        const auto skill = gameconfig::skillVO().find(skillId);
        if (!skill) continue;
        // The arrow depends on what the row already holds, not on the position in skillIds. If the
        // first id has no row in the table, the second skill still starts the row without an
        // arrow.
        if (!row.getChildren().empty()) row.addItem(ui::newSpr("#common/jiantou2.png"));
        row.addItem(newSkillIcon(*skill));
    }
    setShown({"noSkills"}, row.getChildren().empty());
}

void InfiniteTowerView::updateChallengeButton(TowerFloor floor) {
    auto& button = get<UIButton>("challengeBtn");
    button.setGrey(true);
    // Stops the timer of the previous choice. Otherwise, moving from the next floor to a cleared
    // one within the second would enable the button for the wrong floor.
    challengeBtnTimer_.stop();
    // The second condition matters at the top: there the next floor is already cleared, and the
    // button stays grey.
    if (floor == next_ && !Model::getInstance().isCleared(floor))
        challengeBtnTimer_ = after(CHALLENGE_DELAY, [&button] { button.setGrey(false); });
}

void InfiniteTowerView::challenge() {
    if (gameGlobal().map.mapId == Model::MAP_ID) {
        ui::showTip("您已经在挑战中");
    } else {
        // The request names no floor, which is why the button is enabled for the next floor alone.
        send::m_rune_enter_tos();
    }
    // Closes in either case, also when the role is already in the tower and gets just the tip.
    close();
}
