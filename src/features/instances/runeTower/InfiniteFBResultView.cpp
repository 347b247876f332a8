/*
 * Shows how a tower challenge ended. The result comes in as the options of the open request, and
 * its win flag and exit time go on to ResultPanel together with the quit request to send on
 * leaving. A win compares the bonus of the cleared floor with that of the floor below and offers
 * to go on, while a loss offers the guide. Both buttons send the quit request before they open
 * their panel.
 */
#include "features/instances/runeTower/InfiniteFBResultView.h"

#include <fmt/format.h>

#include "features/instances/runeTower/BonusLine.h"
#include "features/instances/runtime/BossController.h"
#include "features/mainScreen/SystemOpenEvents.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/copy.send.h"
#include "ui/controls/Buttons.h"
#include "ui/windows/PanelsAhead.h"

namespace {

using Model = InfiniteTowerModel;

constexpr int ICON_FLOOR = 1, ICON_WEIGHT = 4;
// Member pointers let one loop read the same field from the bonus before and after. Combat power
// is left out because showWin gives its gain a row of its own.
constexpr std::pair<const char*, int64_t TowerBonus::*> ATTRIBUTES[] = {
    {"血量", &TowerBonus::hp}, {"免伤", &TowerBonus::immune}, {"坚韧", &TowerBonus::tough}};

void challengeOn() {
    send::m_copy_quit_tos();
    openPanel(EventType::OPEN_CLOSE_INFINITE_TOWER_VIEW);
}

/// The guide to getting stronger, out of the tower: the result takes every touch until it goes.
void leaveForTheGuide() {
    send::m_copy_quit_tos();
    openPanel(EventType::OPEN_CLOSE_NEWER_GUIDE_VIEW);
}

TowerResult resultOf(const OpenCloseRequest& request) {
    // The pointer form of any_cast gives null for options of another type, or none, instead of
    // throwing. The view then shows a default result: a loss with 99 as its exit time.
    const auto* result = std::any_cast<TowerResult>(&request.options);
    return result ? *result : TowerResult{};
}

}  // namespace

InfiniteFBResultView::InfiniteFBResultView(const OpenCloseRequest& request) : InfiniteFBResultView(resultOf(request)) {}

InfiniteFBResultView::InfiniteFBResultView(const TowerResult& result)
    : ResultPanel({.isWin = result.is_win,
                   .layout = "InfiniteFBResultView",
                   .leaveCaption = "退出",
                   .leaveIn = result.exit_time,
                   .onLeave = send::m_copy_quit_tos}),
      result_(result) {}

void InfiniteFBResultView::build() {
    addCCloseSelfFunc();
    ResultPanel::build();
    if (result_.is_win) return showWin(page());
    page().place("guideBtn", ui::newYellow1Button("新手指南", leaveForTheGuide));
}

void InfiniteFBResultView::showWin(BaseLayer& page) const {
    // For floor (1, 1) the previous floor is (0, 0), which has no row, so the lines grow from 0.
    const TowerBonus before = Model::bonusAt(Model::previousFloor(result_.floor)),
                     after = Model::bonusAt(result_.floor);
    auto& lines = page.place("attributes", ui::newColumn(8));
    for (const auto& [label, value] : ATTRIBUTES)
        lines.addItem(newBonusLine(label, before.*value, after.*value, ui::color::white));
    page.place("power", ui::newRow(8, ui::newSpr("#common/zhandouli.png"),
                                   ui::newLabelAtlas(text::number(after.combatpower - before.combatpower),
                                                     {"number/powernum.png"}),
                                   ui::newSpr("#common/dpsup.png")));
    page.place("continueBtn", ui::newGreen2Button("继续挑战", challengeOn));

    const auto row = Model::getOneTowerConfig(result_.floor);
    // Without a row the bonus lines and the button stay, and the rewards and the skill are left
    // out.
    if (!row) return;
    page.place("rewards", ui::newRewardStrip(row->reward()));
    if (row->gradeskillid() != 0)
        openPanel<EventType::OPEN_CLOSE_SYSTEM_OPEN_SHOW_VIEW>(
            {SystemOpenShow::SKILL, ICON_FLOOR, ICON_WEIGHT, row->gradeskillid()});
}
