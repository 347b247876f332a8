/*
 * Draws the client's windows for the cross-server 3v3 arena: the lobby, the teams to apply to, the
 * panel beside the fight and the result. The lobby and the team list keep no team of their own;
 * they send requests and redraw from CrossServerModel when its signals fire. In the lobby the team
 * information picks the first tab, the tab decides which figures and buttons stand, and a sign-up
 * starts the count-down. While that runs, m_bIsReady holds back both a change of tab and the
 * closing of the window. The result view instead works from the message it was opened with.
 */
#include "features/crossServer/threeVsThree/ThreeVsThreeViews.h"

#include <fmt/format.h>

#include "config/InstanceMaps.h"
#include "config/codes/Arena3v3Codes.h"
#include "config/codes/ScoreKinds.h"
#include "features/crossServer/CrossServerModel.h"
#include "features/crossServer/threeVsThree/ThreeVsThreeController.h"
#include "features/instances/runtime/BossModel.h"
#include "features/inventory/exchange/ExchangeEvents.h"
#include "game/animation/Figures.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/ElementHeadCharacterNode.h"
#include "game/scene/elements/MyPlayer.h"
#include "game/widgets/PlayerMenu.h"
#include "game/widgets/goods/GoodsItem.h"
#include "game/widgets/tip/GoodsTip.h"
#include "proto/cross_4v4.send.h"
#include "proto/score.pb.h"
#include "proto/score.send.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/state/GameGlobal.h"
#include "ui/basics/Nodes.h"
#include "ui/lists/TableView.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/notices/Tips.h"
#include "ui/tabs/TabBar.h"
#include "ui/text/Labels.h"
#include "ui/text/MultiLabel.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/BackKey.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int SEVERAL_JOIN_LIMIT = 120;
constexpr int SLOTS = 3;
constexpr int EXCHANGE_HONOUR_TAB = 2;
constexpr int64_t OPENING_COUNT = 5;
const DigitStrip BIG_DIGITS{.picture = "number/biwunum.png", .cell = {68.2f, 86}};

// Points 3 and 5 to 7 repeat what Arena3v3.cpp holds as FIGHT_SECONDS and STREAK_BONUSES: two
// minutes, and 10, 20 or 30 more honour from 3, 10 or 20 wins in a row. Change them together.
const char* const THREE_VS_THREE_VIEWS_RULES =
    "跨服3v3介绍:\n"
    "1、跨服3v3活动为开服天数≥3天，每周三19:30-21:30期间开启\n"
    "2、等级达到120级即可报名参加\n"
    "3、活动期间每2分钟开启一轮跨服匹配，PK时间为2分钟\n"
    "4、杀死敌方战队所有玩家即可获得胜利,反之失败,超时则为平局\n"
    "5、连胜场次达到3时，每场额外获得10荣誉奖励\n"
    "6、连胜场次达到10时，每场额外获得20荣誉奖励\n"
    "7、连胜场次达到20时，每场额外获得30荣誉奖励\n"
    "8、活动期间获得的道具奖励，以邮件形式发放\n";

CrossServerModel& threeVsThreeViewsModel() {
    return CrossServerModel::getInstance();
}

// The server numbers its teams from 1 and answers a role without a team with an empty record, so
// an id of 0 means no team.
bool hasTeam() {
    return threeVsThreeViewsModel().selfTeam().team_id() != 0;
}

// A moment already past would give a negative rest; it is shown as 0.
std::string secondsText(int64_t seconds) {
    return fmt::format("{}秒", std::max<int64_t>(seconds, 0));
}

std::unique_ptr<Node> figureOf(const moxproto::p_cross_4v4_member& member) {
    return ui::createPlayerManager({.category = member.category(),
                                    .sex = member.sex(),
                                    .weapon = member.skin().weapon(),
                                    .clothes = member.skin().clothes(),
                                    .wing = member.skin().fashion_wing(),
                                    .stamp = member.skin().stamp()});
}

}  // namespace

// --- The lobby

void CSThreeVsThreeView::build() {
    setTitleTxt("跨服3V3");
    place("tabs",
          ui::newTabBar({.labels = {"组队模式", "单人模式"}, .style = ui::MENU_TABS, .onSelect = [this](int tab) {
                             // The bar's own report of its default tab, which may come before the team
                             // information or after it, or not before the first tap in the player's window: the team
                             // information picks the first tab, and a tap after it any other.
                             const bool defaultReport = std::exchange(firstReport_, false) && tab == TEAM_TAB;
                             // The exchange stands first in its condition so that the first report
                             // uses up the flag whichever tab it names. Were the tab tested first,
                             // a first tap on tab 2 would leave the flag set and the next tap on
                             // tab 1 would be swallowed. While tab_ is empty, reports are dropped.
                             if (tab_ && !defaultReport) selectTab(tab);
                         }}));
    place("help", ui::newWenHaoButton([this] {
              if (rules_) return;
              auto frame = ui::newView("CSThreeVsThreeView.rules");
              frame->setText("text", THREE_VS_THREE_VIEWS_RULES, ui::color::brown);
              frame->place("close", ui::newSmalCloseButton([this] { ui::removeSelf(rules_); }));
              auto& rules = BaseLayer::place("rulesFrame", std::move(frame));
              rules_ = &rules;
              // The back key closes the rules, which stand in front, before the lobby behind them.
              ui::closeOnBackKey(rules, [this] { ui::removeSelf(rules_); });
          }));
    // Parts of a MultiLabel are counted from 1: part 2 is the number that later updates replace,
    // here and in the three labels below. A part put in front of it shifts the index that
    // setString needs.
    place("today", ui::newMultiLabel({{"今天已挑战:"}, {"0", ui::color::yellow}, {"次", ui::color::yellow}}));
    place("honour", ui::newMultiLabel({{"荣誉:"}, {"0", ui::color::green}}));
    place("streak", ui::newMultiLabel({{"连胜:"}, {"00000", ui::color::green}}));
    place("countDown", ui::newMultiLabel({{"进入战场倒计时:"}, {"0秒", ui::color::red}}));
    place("exchange", ui::opensPanel(ui::newYellow1Button("荣誉兑换"), EventType::OPEN_CLOSE_EXCHANGE_SHOP_VIEW,
                                     {.index = EXCHANGE_HONOUR_TAB}));
    place("start", ui::newGreen1Button("开始匹配", [this] { startMatching(); }));
    // Of the two buttons in the question only the second acts. The lobby's own buttons stay as
    // they are until readyCancelled fires, so a refused request changes nothing here.
    place("cancel", ui::newRed1Button("取消匹配", [] {
              ui::createAlertView({.desc = "确定要取消匹配？",
                                   .btns = {{}, {"", [] { send::m_cross_4v4_team_cancel_tos(); }}},
                                   .needCheckBox = false});
          }));
    place("leave", ui::newYellow1Button("退出战队", [] {
              ui::createAlertView({.desc = "你确定退出战队吗？",
                                   .btns = {{}, {"", [] { send::m_cross_4v4_team_leave_tos(); }}},
                                   .needCheckBox = false});
          }));
    place("create", ui::newYellow1Button("创建战队", [] {
              send::m_cross_4v4_team_create_tos(ARENA3V3_SEVERAL, SEVERAL_JOIN_LIMIT, "");
          }));
    place("teamList", ui::opensPanel(ui::newYellow1Button("战队列表"), EventType::OPEN_CLOSE_BATTLE_TEAM_LIST_VIEW));
    setButtons({{"cancel", false}});

    // The signals are connected before the requests at the end of build() go out, so that their
    // answers find the lobby listening.
    threeVsThreeViewsModel().teamInfoArrived.connect(*this, [this] { showTeamInfo(); });
    threeVsThreeViewsModel().teamCreated.connect(*this, [this] { onCreated(); });
    threeVsThreeViewsModel().teamJoined.connect(*this, [this] { onJoined(); });
    threeVsThreeViewsModel().teamLeft.connect(*this, [this] { onLeft(); });
    // The server answers both the captain and the role that was removed, so this runs for either.
    // Removing a member also voids the team's sign-up there, hence the flag is dropped.
    threeVsThreeViewsModel().teamKicked.connect(*this, [this] {
        m_bIsReady = false;
        drawSlots();
    });
    threeVsThreeViewsModel().signedUp.connect(*this, [this](int64_t enterTime) { startCountDown(enterTime); });
    // A solo player's team exists only to sign up, so a cancel gives it up as well. The leave
    // button shown here goes again in onLeft() once the server has answered that request.
    threeVsThreeViewsModel().readyCancelled.connect(*this, [this] {
        stopCountDown();
        if (isSolo()) send::m_cross_4v4_team_leave_tos();
        setButtons({{"start", true}, {"cancel", false}, {"leave", true}});
    });
    // Unlike a cancel, this sends no leave request; in solo mode the leave button is merely kept
    // hidden.
    threeVsThreeViewsModel().gameMissed.connect(*this, [this] {
        stopCountDown();
        if (isSolo()) setButtons({{"leave", false}});
        setButtons({{"start", true}, {"cancel", false}});
    });
    // The same message answers queries for other kinds of score, so the kind is checked before the
    // label is touched.
    listen<EventType::M_ROLE_SCORE_QUERY_TOC>([this](const moxproto::m_role_score_query_toc& score) {
        if (score.type() == ScoreType::HONOUR) get<MultiLabel>("honour").setString(std::to_string(score.score()), 2);
    });
    send::m_cross_4v4_team_info_tos();
    send::m_role_score_query_tos(ScoreType::HONOUR);
}

// Changes only the buttons named; the others keep their state, so callers may list just what
// differs. Each name must be that of a button placed in build().
void CSThreeVsThreeView::setButtons(std::initializer_list<std::pair<const char*, bool>> shown) {
    for (const auto& [name, on] : shown) get<UIButton>(name).setVisibleEnable(on);
}

// Serves both the player's taps and the team information. The refusals come first and set the bar
// back to the tab in force, since a tap has already moved it; only then is the old mode left and
// the new one drawn.
void CSThreeVsThreeView::selectTab(int tab) {
    const int type = threeVsThreeViewsModel().selfTeam().team_type();
    if (tab_ && tab != *tab_ && type == ARENA3V3_SEVERAL) {
        get<TabBar>("tabs").setSelectedIndex(*tab_);
        return NotifyOnScreen::add("加入多人战队无法切换单人模式,请先退出多人战队！");
    }
    // Ends a repeated choice of the same tab, including a report that setting the bar back might
    // cause.
    if (tab_ == tab) return;
    if (m_bIsReady) {
        get<TabBar>("tabs").setSelectedIndex(tab_.value_or(0));
        return NotifyOnScreen::add("匹配中，无法进行模式切换！");
    }
    // Going from solo to team mode gives up the team of one. On the first choice tab_ is still
    // empty, so a solo team that was there before the lobby opened is kept.
    if (tab_ && type == ARENA3V3_SOLO) send::m_cross_4v4_team_leave_tos();
    // Stored before the bar is moved: a report caused by that move then finds the tab unchanged
    // and returns above.
    tab_ = tab;
    get<TabBar>("tabs").setSelectedIndex(tab);
    if (tab == SOLO_TAB) {
        for (int slot = 1; slot <= SLOTS; ++slot) {
            // The slots are missing when solo is the first tab chosen, so each is looked up before
            // it is removed.
            if (Node* shown = find(fmt::format("slot{}", slot))) shown->removeFromParent();
        }
        setButtons({{"create", false}, {"teamList", false}, {"leave", false}});
        // The figure comes from the player's own role, not from the team, because solo mode has no
        // team until matching starts.
        const auto& role = myRole();
        place("figure", ui::createPlayerManager({.category = static_cast<int>(role.category()),
                                                 .sex = static_cast<int>(role.sex()),
                                                 .weapon = role.skin().weapon(),
                                                 .clothes = role.skin().clothes(),
                                                 .wing = role.skin().fashion_wing(),
                                                 .stamp = role.skin().stamp()}));
        return;
    }
    if (Node* figure = find("figure")) figure->removeFromParent();
    drawSlots();
    // With a team of several only leave is shown of these three; without one, create and teamList
    // are shown and leave is hidden.
    const bool several = threeVsThreeViewsModel().selfTeam().team_type() == ARENA3V3_SEVERAL;
    setButtons({{"leave", several}, {"create", !several}, {"teamList", !several}});
}

// Runs again whenever the server tells the members of a change, such as somebody joining.
// selectTab() then returns early because the tab is the same, so the buttons and slots are brought
// up to date here.
void CSThreeVsThreeView::showTeamInfo() {
    const auto& info = threeVsThreeViewsModel().teamInfo.get();
    selectTab(info.self_team().team_type() == ARENA3V3_SOLO ? SOLO_TAB : TEAM_TAB);
    get<MultiLabel>("streak").setString(std::to_string(info.lianshen()), 2);
    get<MultiLabel>("today").setString(std::to_string(info.today_times()), 2);
    if (!isSolo() && info.self_team().team_type() == ARENA3V3_SEVERAL) setButtons({{"create", false}, {"leave", true}});
    if (!isSolo()) drawSlots();
}

void CSThreeVsThreeView::drawSlots() {
    const auto& team = threeVsThreeViewsModel().selfTeam();
    for (int slot = 1; slot <= SLOTS; ++slot) {
        auto view = ui::newView("CSThreeVsThreeView.slot");
        // Slots count from 1 and the member list from 0: slot 3 shows member_list(2).
        if (slot <= team.member_list_size()) {
            const auto& member = team.member_list(slot - 1);
            view->place("figure", figureOf(member));
            // The server leaves the name empty for a member it cannot find in the game; a plain
            // word for "name" stands in for it.
            view->setText("name", member.role_name().empty() ? "名字" : member.role_name());
        } else if (team.member_list_size() > 0) {
            // Free places invite only once there is a team: with two members slot 3 gets the
            // picture, without a team none does.
            view->setPicture("invite", "#csThreeeVsThree/invite.png");
        }
        // The tap keeps the slot's number, not the member, so the team is looked up as it stands
        // when the tap comes.
        ui::onTap(view->get<Node>("touch"), [this, slot] { onSlotTapped(slot); });
        place(fmt::format("slot{}", slot), std::move(view));
    }
}

void CSThreeVsThreeView::onSlotTapped(int slot) {
    const auto& team = threeVsThreeViewsModel().selfTeam();
    if (team.member_list_size() == 0) return;
    const bool captain = team.owner_id() == myRole().role_id();
    // A slot past the last member is free. Only the captain gets the invite list, and the server
    // likewise refuses an invitation from anybody else.
    if (slot > team.member_list_size()) {
        if (!captain) return NotifyOnScreen::add("你不是队长,无法邀请好友/公会成员加入战队！");
        return openPanel(EventType::OPEN_CLOSE_INVITE_LIST_VIEW);
    }
    const auto& member = team.member_list(slot - 1);
    if (member.role_id() == myRole().role_id()) return;
    std::vector<PlayerAction> actions{PlayerActions::talk(), PlayerActions::look(), PlayerActions::befriend(),
                                      PlayerActions::mail()};
    if (captain)
        actions.push_back(
            {"移除战队", [](const OtherRole& role) {
                 // The id is copied into the button's action, because the player may answer the
                 // question after the role passed in here is gone.
                 ui::createAlertView(
                     {.desc = HtmlUtil::fill(HtmlUtil::fromDesign("确定将%s移除战队吗?"), {role.role_name}),
                      .btns = {{}, {"", [id = role.role_id] { send::m_cross_4v4_team_kick_tos(id); }}},
                      .needCheckBox = false});
             }});
    // The menu opens at the corner of the slot opposite its origin, converted to world coordinates
    // because it does not belong to the slot.
    const Node& spot = get<Node>(fmt::format("slot{}", slot));
    ui::showPlayerMenu(spot.convertToWorldSpace({spot.getContentSize().width, spot.getContentSize().height}),
                       {.role_id = member.role_id(), .role_name = member.role_name()}, std::move(actions));
}

// Team mode signs up at once and leaves it to the server to refuse a role without a team. Solo
// mode needs a team of one first: if there is none it is created here, and onCreated() sends the
// sign-up when the answer comes.
void CSThreeVsThreeView::startMatching() {
    if (!isSolo() && tab_) return send::m_cross_4v4_team_ready_tos();
    if (!hasTeam()) return send::m_cross_4v4_team_create_tos(ARENA3V3_SOLO, 0, "");
    send::m_cross_4v4_team_ready_tos();
}

void CSThreeVsThreeView::onCreated() {
    // Second half of the solo start: the team now exists, so the sign-up can follow. No success
    // notice is shown, as the player asked for a match and not for a team.
    if (isSolo()) {
        send::m_cross_4v4_team_ready_tos();
        return setButtons({{"leave", false}});
    }
    NotifyOnScreen::add("创建战队成功！");
    drawSlots();
    setButtons({{"create", false}, {"leave", true}, {"start", true}, {"teamList", false}});
}

void CSThreeVsThreeView::onJoined() {
    setButtons({{"start", true}, {"create", false}, {"teamList", false}, {"leave", true}});
    drawSlots();
}

// Also follows a change from solo to team mode. By then tab_ already names the team tab, so the
// answer takes the lower branch and offers create and teamList.
void CSThreeVsThreeView::onLeft() {
    m_bIsReady = false;
    if (isSolo()) return setButtons({{"leave", false}, {"start", true}});
    setButtons({{"create", true}, {"leave", false}, {"teamList", true}});
    drawSlots();
}

// enterTime is a moment, not a length: the server sends its clock plus the matching time, and
// sends it to each member it finds, so that their lobbies count to the same end.
void CSThreeVsThreeView::startCountDown(int64_t enterTime) {
    setButtons({{"start", false}, {"cancel", true}});
    m_bIsReady = true;
    auto& label = get<MultiLabel>("countDown");
    // Both callbacks hold the label by reference, so "countDown" must not be placed anew while the
    // deadline runs.
    countDown_.until(enterTime, {.onSecond = [&label](int64_t left) { label.setString(secondsText(left), 2); },
                                 .onEnd =
                                     [this, &label] {
                                         label.setString(secondsText(0), 2);
                                         m_bIsReady = false;
                                         setButtons({{"cancel", false}, {"start", true}});
                                     }});
}

// Resets the clock, the flag and the label but not the buttons, which each caller sets for its own
// case.
void CSThreeVsThreeView::stopCountDown() {
    countDown_.stop();
    m_bIsReady = false;
    get<MultiLabel>("countDown").setString(secondsText(0), 2);
}

// While matching, neither button of the message closes the lobby; the player has to cancel first.
void CSThreeVsThreeView::onCloseClickedHandler() {
    if (!m_bIsReady) return close();
    ui::createAlertView(
        {.desc = "当前正在匹配中,不能退出，请取消匹配后再退出？", .btns = {{}, {}}, .needCheckBox = false});
}

// --- The team list

void BattleTeamListView::build() {
    place("close", ui::newSmalCloseButton([this] { close(); }));
    auto& list =
        place("list",
              ui::newList<moxproto::p_cross_4v4_team_brief>(
                  {.cell = "BattleTeamListView.row"}, [](TableCell& row, const moxproto::p_cross_4v4_team_brief& team) {
                      row.setText("name", team.team_name());
                      row.setText("members", fmt::format("{}/{}", team.member_num(), ARENA3V3_TEAM_SIZE));
                      // The server sends 1 from the sign-up until the team is taken into the arena
                      // or the sign-up is voided.
                      row.setText("status", team.team_status() == 0 ? "正常" : "匹配战斗中");
                      // A full team takes nobody: its button is greyed and says so, asking nothing.
                      const bool full = team.member_num() >= ARENA3V3_TEAM_SIZE;
                      row.place("apply", ui::newGreen3Button("申请",
                                                             [id = team.team_id(), full] {
                                                                 if (full) return ui::showTip("该战队人数已满");
                                                                 send::m_cross_4v4_team_join_tos(id, "");
                                                             }))
                          .setGreyEffect(full);
                  }));
    threeVsThreeViewsModel().teamInfo.changed.connect(*this, [&list] {
        if (threeVsThreeViewsModel().teamInfo->team_list_size() > 0)
            list.show(threeVsThreeViewsModel().teamInfo->team_list());
    });
    // The lobby's request serves here too, since one reply carries both the player's own team and
    // the others. The server leaves solo teams and the player's own out of that list.
    send::m_cross_4v4_team_info_tos();
}

// --- The arena's side panel

void CSThreeVsThreeInfoView::build() {
    BossModel::getInstance().setCurBossStyle(BossStyle::crossServer);
    placeTimeLine({.prefix = "PK时间:"});
    place("counts", ui::newMultiLabel({{"我方", ui::color::green},
                                       {"0", ui::color::green},
                                       {" VS ", ui::color::orange},
                                       {"敌方", ui::color::red},
                                       {"0", ui::color::red}}));
    watch(threeVsThreeViewsModel().myNum, [this] { showCounts(); });
    watch(threeVsThreeViewsModel().otherNum, [this] { showCounts(); });
    // The clock starts with the first roster that tells the end, whenever it comes.
    const auto startClock = [this] {
        // Despite its name, left_seconds is the moment at which the fight ends: the server fills
        // it with its clock plus the fight's length.
        const int64_t end = threeVsThreeViewsModel().getCrossServerMapInfo().left_seconds();
        // 0 means that no roster has come yet. The flag keeps later rosters from starting the
        // clock again.
        if (end == 0 || clockStarted_) return;
        clockStarted_ = true;
        updateTime(end);
    };
    // The roster and the result come by themselves: the server pushes them.
    startClock();
    // The direct call above covers a roster that came before this panel was built, the connection
    // one that comes later.
    threeVsThreeViewsModel().rosterArrived.connect(*this, startClock);
    auto digits = ui::newLabelAtlas(std::to_string(OPENING_COUNT), BIG_DIGITS);
    digits_ = &ui::addCentered(LayerManager::windowLayer(), std::move(digits));
    // One second longer than the count, with the label one behind: 6 left shows 5 and 1 left shows
    // 0, so the 0 is seen before the digits go.
    opening_.lasting(OPENING_COUNT + 1, {.onSecond =
                                             [this](int64_t left) {
                                                 if (auto* label = dynamic_cast<DigitLabel*>(digits_.get()))
                                                     label->setString(std::to_string(left - 1));
                                             },
                                         .onEnd =
                                             [this] {
                                                 ui::removeSelf(digits_);
                                                 threeVsThreeViewsModel().setSetFirstIn(false);
                                             }});
    threeVsThreeViewsModel().changePersonNameColor();
}

// Counted from 1, part 2 is the own side's number and part 5 the enemy's, as laid out in build().
void CSThreeVsThreeInfoView::showCounts() {
    auto& counts = get<MultiLabel>("counts");
    counts.setString(std::to_string(threeVsThreeViewsModel().myNum.get()), 2);
    counts.setString(std::to_string(threeVsThreeViewsModel().otherNum.get()), 5);
}

void CSThreeVsThreeInfoView::onExit() {
    // The digits stand on the window layer and not in this panel, so they would outlive it if the
    // player left during the opening.
    ui::removeSelf(digits_);
    const MyPlayer* me = ElementsManager::justGetMyPlayer();
    // The player, the head node or the name may already be missing on the way out, so each is
    // checked before the colour is set back.
    if (me && me->headCharacterNode && me->headCharacterNode->familyName)
        me->headCharacterNode->familyName->setTextColor(ElementHeadCharacterNode::FAMILY_COLOR);
    KuafuCopyBaseView::onExit();
}

// --- The result

CSTVTFinishView::CSTVTFinishView(const OpenCloseRequest& request)
    : BaseLayer({.touches = Touches::Everywhere}),
      result_(optionsOf<EventType::OPEN_CLOSE_CS_CSTVTFINISH_VIEW>(request)) {}

void CSTVTFinishView::build() {
    struct Look {
        const char* words;
        Color colour;
        const char* picture;
    };
    const std::map<int, Look> LOOKS{
        {ARENA3V3_RESULT_WON, {"实力卓越,战绩辉煌", ui::color::green, "#hallOfFameFinish/win.png"}},
        {ARENA3V3_RESULT_DRAW, {"棋逢对手,平局而终", ui::color::green, "#hallOfFameFinish/draw.png"}},
        {ARENA3V3_RESULT_LOST, {"棋差一招,不幸落败", ui::color::red, "#hallOfFameFinish/lose.png"}}};
    // A result outside the three known ones leaves the picture alone and puts no words in the
    // line, while the rewards are still shown.
    const auto look = LOOKS.find(result_.result());
    if (look != LOOKS.end()) setPicture("picture", look->second.picture);
    place("dear",
          ui::newMultiLabel(
              {{"尊敬的", ui::color::brown}, {myRole().role_name(), ui::color::green}, {":", ui::color::brown}}));
    place("line", ui::newMultiLabel({{"你在本次比赛中", ui::color::brown},
                                     {look != LOOKS.end() ? look->second.words : "",
                                      look != LOOKS.end() ? look->second.colour : ui::color::green},
                                     {",获得:", ui::color::brown}}));
    place("honour",
          ui::newMultiLabel({{"荣誉:", ui::color::brown}, {std::to_string(result_.reward_score()), ui::color::green}}));
    place("exp",
          ui::newMultiLabel({{"经验:", ui::color::brown}, {std::to_string(result_.reward_exp()), ui::color::green}}));
    setText("propCaption", "道具:", ui::color::brown);
    // Only the first item of the list is shown, with a count of 1; an empty list gives the id 0.
    const int64_t prop = result_.prop_list_size() > 0 ? result_.prop_list(0).prop_id() : 0;
    place("prop",
          std::make_unique<GoodsItem>(
              GoodsModel::create(prop, 1),
              GoodsItemOptions{.clickEnable = true, .isShowNum = true, .clickCallback = [](const GoodsPtr& goods) {
                                   GoodsTip::showGoodsTip(goods, {.hideButtons = true, .noCompare = true});
                               }}));
    place("confirm", ui::newYellow1Button("确 定", [this] {
              close();
              openPanel(EventType::OPEN_CLOSE_CROSS_SEVER_THREE_VS_THREE_VIEW);
          }));
}
