/*
 * Builds the quest tracker and refreshes it as quest, activity, role and team news arrives. A row
 * chosen by a tap, by automation or by a refresh goes through actOnLine, which either offers the
 * quest's ways or passes on its link. Quests and team fill the same place in the body, so
 * selectTab clears both before filling one, and each filler returns at once when the other tab is
 * chosen. The current quest is remembered in AutoMission rather than in the list, which lets a
 * refresh find its row again after the order has changed.
 */
#include "features/quests/mission/tracker/MainUIMissionView.h"

#include "engine/Action.h"
#include "features/mainScreen/icons/IconEvents.h"
#include "features/quests/guide/PlayerGuideModule.h"
#include "features/quests/mission/AutoMission.h"
#include "features/quests/mission/links/FlyShoe.h"
#include "features/quests/mission/links/MissionLinks.h"
#include "features/quests/mission/tracker/TrackerParts.h"
#include "game/animation/AnimationView.h"
#include "game/animation/Effects.h"
#include "game/role/RoleEvents.h"
#include "game/role/RoleModel.h"
#include "game/systemOpen/SystemOpenTipView.h"
#include "runtime/state/DataGlobal.h"
#include "ui/lists/TableView.h"
#include "ui/tabs/TabBar.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int ROWS_IN_VIEW = 4, ROWS_WITHOUT_ARROW = 3;
constexpr float ROW_HEIGHT = 45;
constexpr float SLIDE_SECONDS = 0.3f;
/// From the middle of the tapped line to the top of the popup.
constexpr float TIPS_RISE = 20;
constexpr TabStyle TRACKER_TABS{ui::Direction::Vertical, {30, 106}, 2, "#common/n3.png", "#common/n4.png", 18, true};

/// A list is only as high as its rows, so that a touch below them reaches the map.
void fitToRows(TableView& list) {
    // Two rows give a height of 90; four or more stay at 180 and the rest is reached by scrolling.
    list.setContentSize(list.getWidth(), ROW_HEIGHT * std::min(list.getItemCount(), ROWS_IN_VIEW));
}

}  // namespace

void MainUIMissionView::build() {
    body_ = &place("trackerBody", ui::newView("MainUIMissionView.sheet"));
    body_->place("openPreview", Node::make<SystemOpenTipView>());
    arrow_ = body_->place("trackerArrow", AnimationManager::showEffect("renwujiantou"));
    buildControls();
    listenToNews();
}

void MainUIMissionView::buildControls() {
    TabBarOptions tabs{.labels = {"#mainui/mainui_rw2.png", "#mainui/mainui_zd2.png"},
                       .style = TRACKER_TABS,
                       .onSelect = [this](int tab) { selectTab(tab); }};
    // The team's tab is left out here, and the single tab takes the height of both, twice 106 plus
    // the gap, so the bar covers the same stretch.
    if (dataGlobal().isShenHeFu()) {
        tabs.labels = {"#mainui/mainui_rw1.png"};
        tabs.tabSize = {TRACKER_TABS.size.width, 2 * TRACKER_TABS.size.height + TRACKER_TABS.gap};
    }
    auto& bar = body_->place("trackerTabs", ui::newTabBar(std::move(tabs)));
    // Always on screen, so they must not answer to the names of a panel's tabs.
    for (int tab = 1; tab <= bar.getTabCount(); ++tab)
        bar.getButtonAtIndex(tab).setName(fmt::format("trackerTab{}", tab));
    // The fold button lies on the body and slides away with it. The unfold button belongs to the
    // view itself, so it can still be shown once the body is hidden.
    body_->place("foldTracker", ui::newCustomButton("#mainui/mainui_arrowbtn1.png", [this] { moveAction(false); }));
    place("unfoldTracker", ui::newCustomButton("#common/rwxx.png", [this] { moveAction(true); }));

    body_->place("flyShoe",
                 ui::newCustomButton("#mainui/feixie.png", [] { FlyShoe::getInstance().onFlyShapeClicked(); }));
    watch(FlyShoe::getInstance(), &MainUIMissionView::updateFlyShoe);
}

/// The shoe leads to a quest's target, so it belongs to the quests' tab.
void MainUIMissionView::updateFlyShoe() {
    body_->get<UIButton>("flyShoe").setVisible(curSelectedIndex_ == QUESTS && FlyShoe::getInstance().hasFlyShape());
}

void MainUIMissionView::listenToNews() {
    listen<EventType::MISSION_LIST_UPDATE>(
        [this](const MissionListChange& change) { updateMissionListContent(change.isInit); });
    // Passing false keeps the scroll position unless the number of rows changes.
    listenAny(
        {EventType::ACTIVITY_LIST_UPDATE, EventType::UPDATE_7_DAY_LOGIN_VIEW, EventType::UPDATE_FAMILY_TEAM_IFNO_VIEW},
        [this] { updateMissionListContent(false); });
    listen<EventType::AUTO_DO_MISSION>(&MainUIMissionView::onAutoDoMission);
    listen<EventType::ROLE_LEVEL_CHANGED>(&MainUIMissionView::onLevelChanged);
    listen<EventType::ROLE_GRADE_CHANGED>(&MainUIMissionView::onGradeChanged);
    listen<EventType::ROLE_TEAM_ID_CHANGED>(&MainUIMissionView::updateTeamContent);
    watch(SocialModel::getInstance().team_member_list, &MainUIMissionView::updateTeamContent);
}

// The tab index is set first because all the calls below read it. Both updates are called, but
// only the one for the chosen tab does anything.
void MainUIMissionView::selectTab(int tab) {
    curSelectedIndex_ = tab;
    ui::removeSelf(team_);
    if (missions_) missions_->removeFromParent();
    body_->setText("trackerHeading", tab == QUESTS ? "任务追踪" : "我的队伍");
    updateFlyShoe();
    allowNudge();
    updateMissionListContent(true);
    updateTeamContent();
}

/// The idle nudge points at the quests' line, so only an unfolded tracker that shows the quests has one beside it.
void MainUIMissionView::allowNudge() {
    playerGuide().isGuideShow = unfolded_ && curSelectedIndex_ == QUESTS;
}

// The flag is set before the calls that read it. The body is made visible before the slide because
// an earlier fold has hidden it, and the unfold button waits until the body is out of the way.
void MainUIMissionView::moveAction(bool show) {
    unfolded_ = show;
    allowNudge();
    showMissionFlyShape(show);
    body_->get<UIButton>("foldTracker").enable(show);
    setShown({"unfoldTracker"}, false);
    body_->setVisible(true);
    // Drops a slide still under way together with its closing call, which would otherwise set the
    // visibility for the older direction.
    body_->stopAllActions();
    body_->runAction(act::sequence(act::moveTo(SLIDE_SECONDS, {show ? 0 : -getWidth(), 0}), act::call([this, show] {
                                       body_->setVisible(show);
                                       setShown({"unfoldTracker"}, !show);
                                   })));
}

// A refresh asks for the shoe even while the tracker is folded, so the fold state has the last
// word.
void MainUIMissionView::showMissionFlyShape(bool shown) {
    FlyShoe::getInstance().showFlyShape(shown && unfolded_);
}

// The arrow hints at rows further down: three rows never show it, ten show it until the list is
// scrolled to its end. Null hides it.
void MainUIMissionView::updateArrowOrEffect(const TableView* list) {
    arrow_->setVisible(list && list->getItemCount() > ROWS_WITHOUT_ARROW && !list->isAtBottom());
}

void MainUIMissionView::updateMissionListContent(bool isInit) {
    if (curSelectedIndex_ != QUESTS) return;
    const auto lines = trackerRegistry().resortAllMission();
    // Kept for onLevelChanged, which compares against it.
    activityCount_ = trackerRegistry().activityEntries().size();
    if (lines.empty()) {
        if (missions_) missions_->removeFromParent();
        return updateArrowOrEffect(nullptr);
    }

    // This relies on the handle testing empty once its list has been removed, by an empty refresh
    // or a change of tab; a new list is then built.
    const bool isNew = !missions_;
    if (isNew) createMissionList();
    // Must be taken before show replaces the items, or the two sizes would not differ. Going from
    // 5 rows to 6 scrolls to the top, while new progress on the same rows leaves the position
    // alone.
    const bool countChanged = missions_->items().size() != lines.size();
    missions_->show(lines);
    fitToRows(*missions_);
    if (isInit || countChanged) missions_->scrollToTop();
    updateArrowOrEffect(missions_.get());
    // A list just built is only filled. Acting on the current quest is left to refreshes of a list
    // that already stood.
    if (isNew) return;

    // The empty step names no quest, so the remembered one is selected again at whatever row it
    // now has. Without a selection the shoe has no target to keep.
    onAutoDoMission({});
    if (!missions_->selectedItem()) return FlyShoe::getInstance().removeTransGoTo();
    actOnLine(missions_->getSelectedIndex(), Cause::Refresh);
    showMissionFlyShape(true);
}

// Runs again after each removal of the list, so the guide is handed the new one every time.
void MainUIMissionView::createMissionList() {
    auto& list =
        body_->place("trackerList", ui::newList<TrackerEntry>({.cell = "MainUIMissionView.row"}, fillTrackerRow));
    list.setSelectItemHandler([this](int index) { actOnLine(index, Cause::Tap); });
    list.scrolled.connect(list, [this, &list] { updateArrowOrEffect(&list); });
    missions_ = list;
    playerGuide().trackerLines = list;
}

// Most level gains leave the entries as they are, so the rows are rebuilt only when the number of
// activities differs from the last refresh.
void MainUIMissionView::onLevelChanged() {
    if (trackerRegistry().activityEntries().size() != activityCount_) updateMissionListContent(false);
}

void MainUIMissionView::onGradeChanged(const RoleFieldChange& change) {
    // Reaching grade 1 matters, even when it is jumped over: 0 to 1 and 0 to 3 refresh, 2 to 3
    // does not. The guild fight entry, for one, needs grade 1.
    if (change.newValue == 1 || (change.oldValue <= 0 && change.newValue > 1)) updateMissionListContent(false);
}

void MainUIMissionView::onAutoDoMission(const AutoMissionStep& step) {
    const auto id = step.id ? step.id : AutoMission::getInstance().autoDoMissionId;
    if (!id || id == MissionConstant::WORSHIP_ENTRY_ID || !missions_) return;
    const auto& lines = missions_->items();
    const auto line = std::ranges::find(lines, *id, &TrackerEntry::id);
    if (line == lines.end()) return;
    // The list counts its rows from 1, so the first line has index 1; actOnLine takes the 1 off
    // again.
    const int index = static_cast<int>(line - lines.begin()) + 1;
    missions_->setItemSelected(index);
    MissionLinks::needShowFlyShape2(*line);
    if (step.needclick) actOnLine(index, Cause::Automation);
}

void MainUIMissionView::actOnLine(int index, Cause cause) {
    // Holds back automation and refreshes as well as taps.
    if (!takesTaps_) return;
    // A copy: following the link may refresh the list.
    const TrackerEntry entry = missions_->items().at(index - 1);
    playerGuide().removeGuideAni();
    FlyShoe::getInstance().removeTransGoTo();
    // Entries without an id of their own carry 0. Remembering 0 would make onAutoDoMission select
    // the first such row, so none is stored instead.
    AutoMission::getInstance().autoDoMissionId = entry.id != 0 ? std::optional(entry.id) : std::nullopt;
    if (MissionTips::hasOtherFinishWay(entry)) {
        // Automation stops here without a popup or a followed link, since the choice among ways is
        // the player's. A refresh does rebuild the popup, with the new entry.
        if (cause != Cause::Automation) showMissionTips(entry, index);
        return;
    }
    // A refresh only updates the shoe; following the link here would set the player off at each
    // quest update.
    if (cause == Cause::Refresh) {
        MissionLinks::needShowFlyShape(entry);
    } else {
        MissionLinks::onMissionLink(entry);
    }
    dispatchEvent<EventType::SHOW_MAINUI_ACTIVITY_GUIDE>({});
}

void MainUIMissionView::showMissionTips(const TrackerEntry& entry, int index) {
    ui::removeSelf(tips_);
    const TableCell* row = missions_->getCellByIndex(index);
    // Without a cell there is no height to place the popup at; the old one is already gone by
    // then.
    if (!row) return;
    // The row sits inside a scrolled list, so its middle goes through world space to become a
    // height in the body, where the popup is attached at the right edge.
    const float middle = body_->convertToNodeSpace(row->convertToWorldSpace(row->getCenter())).y;
    tips_ =
        ui::addChild(*body_, Node::make<MissionWaysView>(entry), {getWidth(), middle + TIPS_RISE}, anchor::TOP_LEFT, 9);
}

void MainUIMissionView::updateTeamContent() {
    if (curSelectedIndex_ != TEAM) return;
    ui::removeSelf(team_);
    updateArrowOrEffect(nullptr);
    if (myRole().team_id() <= 0) {
        // team_ holds either this button or the member list, so one removal clears whichever is
        // there.
        team_ =
            body_->place("joinTeam", ui::opensPanel(ui::newBlueButton("快捷组队"), EventType::OPEN_CLOSE_TEAM_VIEW));
        return;
    }
    const auto& members = SocialModel::getInstance().getTeamMemberList();
    // A team whose members are not known yet shows nothing; the watch on the member list calls
    // this again when they change.
    if (members.empty()) return;
    auto& list = body_->place("trackerList",
                              ui::newList<SocialModel::TeamMember>({.cell = "MainUIMissionView.member"}, fillTeamRow));
    list.show(members);
    fitToRows(list);
    updateArrowOrEffect(&list);
    team_ = list;
}
