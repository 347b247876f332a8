/*
 * Draws the side panel of the hunt from the mission record in FamilyTeamFightModel, the role's
 * team id and the shared team member list. The tab bar, the team changes and updateFightInfoData()
 * all go through selectTab(), which throws the old page away and builds a new one, so no page is
 * patched in place. Folding slides the sheet out by the panel's width and swaps the two buttons
 * over. Hiding is a separate state, kept in visible_, which the button and link handlers check
 * before they act.
 */
#include "features/guild/familyTeamFight/FamilyTeamInfoView.h"

#include "features/guild/familyTeamFight/FamilyTeamFightEvents.h"
#include "features/guild/familyTeamFight/FamilyTeamFightModel.h"
#include "game/animation/AnimationView.h"
#include "game/animation/Effects.h"
#include "game/role/RoleEvents.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/SkillModule.h"
#include "game/scene/Travel.h"
#include "game/social/SocialModel.h"
#include "game/systemOpen/SystemOpenTipView.h"
#include "game/util/Names.h"
#include "proto/family_zhumo.send.h"
#include "runtime/state/GameGlobal.h"
#include "ui/basics/Atlases.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/lists/TableView.h"
#include "ui/tabs/TabBar.h"

namespace {

constexpr float SLIDE_SECONDS = 0.3f;
constexpr int SLIDE_TAG = 998;
constexpr size_t MEMBERS_WITHOUT_ARROW = 3;
constexpr int TEAM_TAB_OWN = 1;
constexpr int CATEGORY_XIAN = 2, CATEGORY_WU = 3;
constexpr TabStyle INFO_TABS{ui::Direction::Horizontal, {90, 36}, 4, "#common/tab1_1.png", "#common/tab1_2.png", 18};

// Asked of the model at each call, so a click on the link works with the record held at that
// moment, which can be newer than the one the page was drawn from.
const moxproto::m_family_zhumo_mission_toc& mission() {
    return FamilyTeamFightModel::getInstance().getTeamFightInfo();
}

// Any category other than 2 and 3, 0 included, reads as 战士.
std::string categoryName(int category) {
    if (category == CATEGORY_XIAN) return "仙族";
    if (category == CATEGORY_WU) return "巫族";
    return "战士";
}

void familyTeamInfoViewFillMember(TableCell& row, const SocialModel::TeamMember& member) {
    const Color color = member.is_leader ? ui::color::def : ui::color::white;
    row.setText("post", member.is_leader ? "队长" : "队员", color);
    row.setText("name", "名称：" + member.role_name, color);
    row.setText("level", fmt::format("LV：{}级", member.level), color);
    row.setText("category", "职业：" + categoryName(member.category), color);
}

void touchDemon() {
    const auto& record = mission();
    // The id is copied for the callback, which may run after the mission record has changed and
    // must still name the demon this trip was started for.
    const int64_t demon = record.monster_id();
    SkillModule::mapMove(record.map_id(), record.tx(), record.ty(), ElementsManager::TYPE_MONSTER,
                         [demon] { dispatchEvent<EventType::SEND_TOUCH_FAMILIY_RAMDON_MONSTER>({demon}); });
}

}  // namespace

FamilyTeamInfoView::FamilyTeamInfoView() : BaseLayer({.touches = Touches::Inside}) {
    // The picture of the fold button comes from this sheet, so it is asked for before build()
    // runs.
    ui::usePlist(*this, "mainui");
}

void FamilyTeamInfoView::build() {
    // The part that slides. The tabs, their pages and the tip hang on it, while the fold and
    // unfold buttons and the arrow hang on the panel itself and stay where they are.
    body_ = &place("body", ui::newView("FamilyTeamInfoView.sheet"));
    // It stands where the quest tracker does, which it hides, and holds its room as the side panels of a map do: the
    // floating windows beside it keep clear of it, over the way it slides too.
    ScreenRoom::getInstance().hold(*body_, {.rank = RoomRank::Side, .keepsItsPlace = true});
    // Leaving the screen does not pass through setPanelVisible(), so the change of room is
    // reported here as well.
    addExitListener([] { ScreenRoom::getInstance().moved(); });
    // Only ever shrinks the tip: 300 wide in a panel of 240 it gets a scale of 0.8, and a narrower
    // tip keeps its size.
    openTip_ = &body_->place("openPreview", Node::make<SystemOpenTipView>());
    // The tip is drawn for the wider quest tracker.
    if (openTip_->getWidth() > getWidth()) openTip_->setScale(getWidth() / openTip_->getWidth());
    body_->place("tabs", ui::newTabBar({.labels = {"诛魔", "组队"}, .style = INFO_TABS, .onSelect = [this](int tab) {
                                            selectTab(tab);
                                        }}));
    place("fold", ui::newCustomButton("#mainui/mainui_arrowbtn1.png", [this] {
              if (visible_) moveAction(false);
          }));
    auto& title = place("unfold", ui::newCustomButton("#common/fbxx_2.png", [this] {
                            if (visible_) moveAction(true);
                        }));
    ui::addCentered(title, ui::newSpr("moduleImgs/family/family_team_title.png"));
    // The panel starts unfolded, so the title that brings the sheet back is both hidden and
    // disabled. moveAction() changes the two settings together.
    title.setVisible(false);
    title.enable(false);
    arrow_ = place("arrow", AnimationManager::showEffect("renwujiantou"));
    arrow_->setVisible(false);
    // The team tab rests on two sources that can change apart: the team id chooses between the
    // join button and the member list, and the list fills the rows. Either one rebuilds the tab,
    // but only while it is selected; the mission tab reads neither.
    listen<EventType::ROLE_TEAM_ID_CHANGED>([this] {
        if (selected_ == TEAM) selectTab(TEAM);
    });
    watch(SocialModel::getInstance().team_member_list, [this] {
        if (selected_ == TEAM) selectTab(TEAM);
    });
}

void FamilyTeamInfoView::setPanelVisible(bool visible) {
    visible_ = visible;
    setVisible(visible);
    setTouches(visible ? Touches::Inside : Touches::None);
    // Comes after the new visibility is set, so that a layout made in answer to it finds the
    // present state.
    ScreenRoom::getInstance().moved();
}

void FamilyTeamInfoView::moveAction(bool show) {
    auto& fold = get<UIButton>("fold");
    auto& unfold = get<UIButton>("unfold");
    // Sliding in, the sheet must be visible before it moves. Sliding out, it is hidden only in the
    // callback at the end, otherwise it would vanish without being seen to leave.
    if (show) {
        unfold.setVisible(false);
        unfold.enable(false);
        body_->setVisible(true);
    }
    // Set at the start of the slide, so a sheet on its way out cannot be folded a second time.
    fold.enable(show);
    setTouches(show ? Touches::Inside : Touches::None);
    // For a panel 240 wide the target is x = -240 when folding and 0 when unfolding. The title
    // comes back only once the fold has ended.
    ScreenRoom::getInstance().slide(*body_, {show ? 0 : -getWidth(), 0}, SLIDE_SECONDS, SLIDE_TAG, [this, show] {
        body_->setVisible(show);
        auto& title = get<UIButton>("unfold");
        title.setVisible(!show);
        title.enable(!show);
    });
}

void FamilyTeamInfoView::selectTab(int tab) {
    // The old page goes first because the new one is placed under the same name. On the first call
    // content_ is still empty.
    ui::removeSelf(content_);
    selected_ = tab;
    content_ =
        body_->place("content", ui::newView(tab == MISSION ? "FamilyTeamInfoView.mission" : "FamilyTeamInfoView.team"));
    if (tab == MISSION)
        buildMissionTab();
    else
        buildTeamTab();
}

void FamilyTeamInfoView::updateFightInfoData() {
    // Nothing is lost while the team tab is up: choosing the mission tab later reads the record
    // afresh.
    if (selected_ == MISSION && content_) selectTab(MISSION);
}

void FamilyTeamInfoView::buildMissionTab() {
    auto& page = static_cast<BaseLayer&>(*content_);
    const auto& record = mission();
    // The arrow belongs to the panel and not to the page, so removing a team page leaves it
    // standing; it has to be put out here.
    arrow_->setVisible(false);
    page.setText("mapCaption", "任务地图：");
    page.setText("map", GameUtil::getMapName(record.map_id()), ui::color::green);
    const std::string way = fmt::format("点击前往：（{},{}）", record.tx(), record.ty());
    page.place("way", ui::newHtmlLabel(HtmlUtil::link(HtmlUtil::font(way, "#00ff00"), "", true),
                                       {.onLink = [this](const std::string&) { goToDemon(); }}));
    page.setText("progressCaption", "当前进度：");
    page.setText("progress", fmt::format("{}/{}", record.times(), record.max_times()), ui::color::green);
    // The record's own flag decides who leads, not the team list. Other members get no recruit or
    // gather button.
    if (!record.is_leader()) return;
    page.place("recruit", ui::newBlue3Button("招募队员", [this] {
                   sendCoolingDown(lastRecruit_, [] { send::m_family_zhumo_zhaomu_tos(); });
               }));
    page.place("gather", ui::newGreen3Button("集合队友", [this] {
                   sendCoolingDown(lastGather_, [] { send::m_family_zhumo_gather_tos(); });
               }));
}

void FamilyTeamInfoView::goToDemon() {
    if (!visible_) return;
    // On the demon's map the walk is asked for at once. From elsewhere touchDemon is handed to
    // carryToMap as the follow-up step and reads the mission record when it runs.
    if (gameGlobal().map.mapId == mission().map_id()) return touchDemon();
    GameUtil::carryToMap(mission().map_id(), touchDemon);
}

// Each button passes its own stamp by reference, so a recruit does not hold up a gather. The
// stamps live in this panel and start at 0 with a new one.
void FamilyTeamInfoView::sendCoolingDown(int64_t& lastSent, void (*send)()) {
    if (!visible_) return;
    const int64_t now = gameGlobal().serverTime;
    // With the last request at 1000, a press at 1009 only brings the tip and one at 1010 is sent.
    // A refused press leaves the stamp alone, so repeated presses do not lengthen the wait.
    if (now - lastSent < REQUEST_COOLDOWN) return ui::showTip("操作太频繁了，请稍候！");
    lastSent = now;
    send();
}

void FamilyTeamInfoView::buildTeamTab() {
    auto& page = static_cast<BaseLayer&>(*content_);
    // Put out first because the return for a role without a team skips the line at the end that
    // sets it.
    arrow_->setVisible(false);
    if (myRole().team_id() <= 0) {
        page.setShown({"joinBg"}, true);
        page.place("join", ui::newBlueButton("快捷组队",
                                             [this] {
                                                 if (visible_) openPanel(EventType::OPEN_CLOSE_TEAM_VIEW);
                                             }))
            .leadsToAView();
        return;
    }
    page.place("viewTeam", ui::newBlueButton("查看队伍",
                                             [this] {
                                                 if (visible_)
                                                     openPanel(EventType::OPEN_CLOSE_TEAM_VIEW,
                                                               {.index = TEAM_TAB_OWN});
                                             }))
        .leadsToAView();
    const auto& members = SocialModel::getInstance().getTeamMemberList();
    page.place("members", ui::newList<SocialModel::TeamMember>({.cell = "FamilyTeamInfoView.member"},
                                                               familyTeamInfoViewFillMember))
        .show(members);
    // Three members show no arrow, a fourth brings it up.
    arrow_->setVisible(members.size() > MEMBERS_WITHOUT_ARROW);
}
