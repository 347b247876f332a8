/*
 * Builds the windows of the guild demon hunt and turns their buttons into requests to the server.
 * The manager window asks to start the mission for a role with a team and otherwise offers to
 * create or join one, while the entry window shows the record that came with its open request. The
 * panel inside the instance is fed by two server records: the enter record names the boss and sets
 * the time left, the result record marks the kill and sets the time of leaving. Its kill line is
 * redrawn from the stored name and flag each time either record comes in.
 */
#include "features/guild/familyTeamFight/FamilyTeamFightViews.h"

#include "base/Text.h"
#include "features/guild/familyTeamFight/FamilyTeamFightModel.h"
#include "features/instances/dungeon/DungeonController.h"
#include "game/role/RoleModel.h"
#include "game/social/SocialEvents.h"
#include "game/util/Names.h"
#include "game/widgets/goods/RewardStrip.h"
#include "proto/family_zhumo.send.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Durations.h"
#include "tables/gameDesc.h"
#include "tables/monsterVO.h"
#include "ui/basics/Atlases.h"
#include "ui/lists/TableView.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr int64_t MISSION_DESC_ID = 139;
constexpr int TEAM_TAB_JOIN = 4;
constexpr const char* MET = "满足";
constexpr const char* UNMET = "不满足";
// Longer than the one-second step of the exit count, so a notice is still held when the next one
// is added.
constexpr float EXIT_TOAST_SECONDS = 1.5f;
constexpr int KILL_FONT_SIZE = 18;

// The text node in the row carries the same name as the check. A member too far away, with
// is_distance false, gets a red 不满足 under "distance".
void checkCell(TableCell& row, std::string_view name, bool met) {
    row.setText(name, met ? MET : UNMET, met ? ui::color::green : ui::color::red);
}

void fillMember(TableCell& row, const DemonSlayingMemberCheck& member) {
    row.setText("name", member.name());
    checkCell(row, "distance", member.is_distance());
    checkCell(row, "grade", member.is_grade());
    checkCell(row, "num", member.is_num());
}

}  // namespace

// --- The manager

FamilyTeamManagerView::FamilyTeamManagerView(const OpenCloseRequest&) : BasePanel({.style = 1}) {}

void FamilyTeamManagerView::onCloseClickedHandler() {
    closePanel(EventType::OPEN_CLOSE_FAMILY_TEAM_MANAGER_VIEW);
}

void FamilyTeamManagerView::build() {
    setTitleTxt("帮派诛魔");
    setText("gradeCaption", "进入等级：");
    setText("grade", "1转", ui::color::green);
    setText("descCaption", "任务介绍：");
    const auto desc = gameconfig::gameDesc().find(MISSION_DESC_ID);
    // Literal &nbsp; marks are dropped before the text is converted to the label's markup. A
    // missing table row gives an empty description, and the window still opens.
    const std::string text = desc ? text::replaceAll(desc->desc(), "&nbsp;", "") : "";
    place("desc", ui::newHtmlLabel(HtmlUtil::fromDesign(text), {.width = 640}));
    place("start", ui::newGreen1Button("开始诛魔", &FamilyTeamManagerView::startMission));
}

void FamilyTeamManagerView::startMission() {
    // A team id of 0 or below counts as no team. Only membership is tested here, not who leads the
    // team.
    if (myRole().team_id() > 0) return send::m_family_zhumo_mission_tos();
    // Neither button sends the mission request itself; they only lead towards a team.
    ui::createAlertView(
        {.desc = Markup("您当前没有队伍，是否创建队伍或者加入队伍？"),
         .btns = {{"创建队伍", [] { dispatchEvent<EventType::REQUEST_TEAM_CREATE>({dataGlobal().myId}); }},
                  {"加入队伍", [] { openPanel(EventType::OPEN_CLOSE_TEAM_VIEW, {.index = TEAM_TAB_JOIN}); }}},
         .alertTag = "alertToCreateOrJoinTeam",
         .needCheckBox = false});
}

// --- The entry

FamilyTeamEntryView::FamilyTeamEntryView(const OpenCloseRequest& request)
    : BasePanel({.style = 1}), record_(optionsOf<EventType::OPEN_CLOSE_FAMILY_TEAM_ENTRY_VIEW>(request)) {
    ui::usePlist(*this, "mainui");
}

void FamilyTeamEntryView::onCloseClickedHandler() {
    closePanel(EventType::OPEN_CLOSE_FAMILY_TEAM_ENTRY_VIEW);
}

std::vector<int64_t> FamilyTeamEntryView::rewardsForGrade(int64_t grade) {
    const auto band = FamilyTeamFightModel::bandOf(grade);
    return band ? band->itemshow() : std::vector<int64_t>{};
}

void FamilyTeamEntryView::build() {
    setTitleTxt("帮派诛魔");
    setText("heading", "任务内容");
    setText("memberHeading", "队员信息");
    setText("distanceHeading", "距离");
    setText("gradeHeading", "转生");
    setText("numHeading", "次数");
    setText("gradeCaption", "进入等级：");
    setText("grade", GameUtil::getFlyRaiseName(record_.grade_min()) + "及以上", ui::color::green);
    setText("gradeNote", "(高转可进入低转队伍，低转不能进入高转队伍)", ui::color::red).setFontSize(18);
    setText("rewardCaption", "任务奖励：");
    ItemList rewards;
    // The rewards follow the role's own grade, while the entry line above shows the record's
    // grade_min, so the two can belong to different tiers. The table gives ids without amounts:
    // each goes in with a count of 1, and the strip is told to show no numbers.
    for (int64_t typeId : rewardsForGrade(myRole().grade())) rewards.push_back({typeId, 1});
    place("rewards", ui::newRewardPreview({364, 100}, {.gap = 12, .showNum = false})).show(rewards);
    place("enter", ui::newGreen1Button("进入副本", [] { send::m_family_zhumo_enter_tos(); }));
    place("gather", ui::newBlueButton("集合队友", [] { send::m_family_zhumo_gather_tos(); }));
    // Without member checks the headings stay but no "members" node is created, so code that looks
    // it up must allow for its absence.
    if (record_.member_info().empty()) return;
    auto& list =
        place("members", ui::newList<DemonSlayingMemberCheck>({.cell = "FamilyTeamEntryView.member"}, fillMember));
    list.show(record_.member_info());
}

// --- The bare window

FamilyTeamFightView::FamilyTeamFightView(const OpenCloseRequest&) : BasePanel({.style = 1}) {}

void FamilyTeamFightView::build() {
    setTitleTxt("帮派诛魔");
}

// --- Inside the instance

void FamilyTeamFBInfoView::build() {
    setText("time", "剩余时间：00:00:00", ui::color::white).setFontSize(18);
    // Before any record has come in this draws an empty boss name and （0/1）.
    showKill(killed_);
}

// Rewrites the whole line from the argument and bossName_, so a new name has to be stored before
// the call.
void FamilyTeamFBInfoView::showKill(bool killed) {
    setHtml("kill", HtmlUtil::fontTable({{"击杀："}, {bossName_}, {killed ? "（1/1）" : "（0/1）", ui::color::green}},
                                        KILL_FONT_SIZE));
}

void FamilyTeamFBInfoView::updateEnter(const moxproto::m_family_zhumo_enter_toc& record) {
    const auto boss = gameconfig::monsterVO().find(record.monster_type_id());
    bossName_ = boss ? boss->displayName() : "";
    // The stored flag is passed on, not false: an enter record that comes after a win keeps （1/1）.
    showKill(killed_);
    const int64_t end = record.end_time();
    // An end at or before the server's present time also stops a count left from an earlier
    // record. With serverTime at 1000, an end of 1000 stops it and an end of 1480 counts down from
    // 480.
    if (end <= gameGlobal().serverTime) return remain_.stop();
    // A running count goes on towards the new end.
    remain_.until(end, {.onSecond = [this](int64_t left) {
                      setText("time", "剩余时间：" + GameUtil::getFormatTimes2(left), ui::color::white);
                  }});
}

void FamilyTeamFBInfoView::updateResult(const moxproto::m_family_zhumo_challenge_result_toc& record) {
    // The flag is only ever raised, so a lost result does not take back an earlier kill. The exit
    // count below is set after a loss as well as after a win.
    if (record.is_win()) killed_ = true;
    showKill(killed_);
    // A running count goes on towards the new exit time; there is never a second one.
    exit_.until(record.exit_time(), {.onSecond =
                                         [](int64_t left) {
                                             NotifyOnScreen::add(HtmlUtil::escape(text::number(left) + "秒后退出副本"),
                                                                 {.holdSeconds = EXIT_TOAST_SECONDS});
                                         },
                                     .onEnd = [] { DungeonController::requestQuitFB(); }});
}
