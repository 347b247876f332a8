/*
 * Fills the cells of the tracker's two lists and shows the menu of ways to finish one entry. Cells
 * are reused, so the fill functions first undo what the last line left behind: the text's scale,
 * the panel it could open, its pending actions and its light. The menu takes its height from the
 * number of ways. A chosen way goes first to the parser of title links, and opens a panel by the
 * entry's id only if that declines it.
 */
#include "features/quests/mission/tracker/TrackerParts.h"

#include "features/quests/mission/links/MissionLinks.h"
#include "features/quests/mission/links/QuestTargets.h"
#include "game/animation/AnimationView.h"
#include "game/animation/Effects.h"
#include "game/role/RoleModel.h"
#include "runtime/state/DataGlobal.h"
#include "ui/lists/TableView.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr float TITLE_WIDTH = 186, MEMBER_NAME_WIDTH = 116;
constexpr float LIGHT_DELAY = 0.5f;
constexpr char LIGHT[] = "missionlight";
constexpr float WAY_STEP = 50, WAYS_MARGIN = 5;

}  // namespace

void fillTrackerRow(TableCell& row, const TrackerEntry& entry) {
    row.setPicture("trackerIcon", "#common/" + GameUtil::getFMType(entry.type) + ".png");
    HtmlLabel& title = row.setHtml("trackerTitle", entry.followTitle);
    // Back to full size first, or a short title would keep the scale that a longer one was shrunk
    // to in this cell.
    title.setScale(1);
    ui::shrinkToFit(title, TITLE_WIDTH);
    // A row shown for another line forgets what the last one opened.
    PanelsAhead::opensNothing(row);
    if (const PanelOpening* panel = MissionLinks::panelOf(entry)) PanelsAhead::mayOpen(row, *panel);

    // Cancels a light still waiting out its delay, as the next line removes one already shown.
    // Otherwise a cell reused within half a second could light up for an unfinished entry.
    row.stopAllActions();
    row.removeChildByName(LIGHT);
    if (entry.currentStatus == MissionConstant::STATUS_FINISH)
        row.runAfter(LIGHT_DELAY, [&row] { AnimationManager::showEffect(LIGHT, row, {.position = row.getCenter()}); });
}

void fillTeamRow(TableCell& row, const SocialModel::TeamMember& member) {
    const auto color = HtmlUtil::convertToRgbColorCode(member.is_leader ? questMarkup::GREEN : questMarkup::PALE);
    row.setText("post", member.is_leader ? "队长" : "队员", color);
    Label& name = row.setText("name", "名称:" + member.role_name, color);
    name.setScale(1);
    ui::shrinkToFit(name, MEMBER_NAME_WIDTH);
    row.setText("level", fmt::format("LV:{}级", member.level), color);
}

void MissionWaysView::build() {
    const auto ways = MissionTips::waysOf(entry_);
    // Three ways give 50 * 3 + 2 * 5 = 160, with button centres at 130, 80 and 30. No ways give
    // height 0 and no background.
    setContentSize(getWidth(), ways.empty() ? 0 : WAY_STEP * ways.size() + 2 * WAYS_MARGIN);
    if (!ways.empty()) ui::addCentered(*this, ui::new9Spr("#common/tipsBg.png", getContentSize()));
    Vec2 point{getWidth() / 2, getHeight() - WAYS_MARGIN - WAY_STEP / 2};
    for (const MissionTips::Row way : ways) {
        auto button = ui::newBlue3Button(HtmlUtil::getLinkDesc(way.cmd()), [this, way] { take(way); });
        button->setContentSize(getWidth() - 4 * WAYS_MARGIN, button->getHeight());
        ui::addChild(*this, std::move(button), point);
        point.y -= WAY_STEP;
    }
}

bool MissionWaysView::onTouchBegan(const Touch&) {
    removeFromParent();
    return false;
}

void MissionWaysView::take(MissionTips::Row way) {
    removeFromParent();
    if (!MissionTips::onParseFollowTitleLink(entry_, way)) MissionTips::openPanelByMissonId(entry_.id, way);
}
