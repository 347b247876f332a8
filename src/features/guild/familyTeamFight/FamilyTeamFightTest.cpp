/*
 * Checks the guild demon hunt from both ends. The tests on ClientTest hand server records written
 * as text to the client, then look at the texts shown, the toasts and the requests sent. The tests
 * on WorldTest play the client against a server in the same process, with further guild or team
 * members as peers whose received records can be inspected. Their shared helper goes from making a
 * team to the open entry panel, and the tests that use it carry on from there. Waiting is explicit
 * throughout, with frame, advance, settle or advanceUntil between an action and its check.
 */
#include "config/MapGrid.h"
#include "config/StrikingCells.h"
#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Peers.h"
#include "devserver/domains/Roles.h"
#include "engine/Stage.h"
#include "features/guild/familyTeamFight/FamilyTeamFightController.h"
#include "features/guild/familyTeamFight/FamilyTeamFightEvents.h"
#include "features/guild/familyTeamFight/FamilyTeamFightModel.h"
#include "features/guild/familyTeamFight/FamilyTeamFightViews.h"
#include "features/guild/familyTeamFight/FamilyTeamInfoView.h"
#include "features/mail/server/Letters.h"
#include "features/mainScreen/MainUIEvents.h"
#include "features/mainScreen/MainUIHooks.h"
#include "features/mainScreen/MainUIModel.h"
#include "game/items/BagModel.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/MyPlayer.h"
#include "game/scene/elements/SceneElement.h"
#include "proto/broadcast.pb.h"
#include "proto/family_zhumo.pb.h"
#include "proto/family_zhumo.send.h"
#include "proto/team.pb.h"
#include "runtime/screen/VisibleRect.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"
#include "support/WorldTest.h"
#include "tables/family_killevil.h"
#include "tables/itemVO.h"
#include "ui/layout/ScreenRoom.h"

namespace familyTeamFightTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

/// The guards and the boss of the hunt's instance.
constexpr int64_t DEMON_GUARD = 64001101, DEMON_CHIEF = 64001102;
/// The field map of the demon of rebirth tiers 1 to 7.
constexpr int64_t DEMON_FIELD_MAP_ID = 730001;

// The mission in protobuf text form. Its fields come back as texts on the side panel: tx and ty as
// the link's （22,38）, times and max_times as 1/3.
constexpr const char* LEADER_MISSION =
    "succ: true map_id: 10001 tx: 22 ty: 38 monster_id: 77 times: 1 max_times: 3 is_leader: true";

FamilyTeamFightModel& model() {
    return FamilyTeamFightModel::getInstance();
}

FamilyTeamInfoView* infoView() {
    return FamilyTeamFightController::getInstance().infoView();
}

FamilyTeamFBInfoView* fbInfoView() {
    return FamilyTeamFightController::getInstance().fbInfoView();
}

class FamilyTeamFight : public ClientTest {
protected:
    // Fixes the clock at a round number, so that end times in the records can be read against it:
    // 1003725 is 3725 seconds ahead. The dropped call to requests empties the list, so the tests
    // count only what they cause.
    void SetUp() override {
        ClientTest::SetUp();
        gameGlobal().serverTime = 1'000'000;
        requests();
    }

    // Gives the client a team of the given size, with role ids from 1 and the first member as
    // leader. The roster and the role's own team id are separate state, so both are set, with the
    // same id 5. The doubled braces are fmt's way to write one literal brace.
    void joinTeam(int members) {
        std::string team = "team_id: 5";
        for (int i = 1; i <= members; ++i)
            team += fmt::format(" members {{ role_id: {} role_name: '队友{}' level: 60 category: {} is_leader: {} }}",
                                i, i, i, i == 1 ? "true" : "false");
        deliver<m_team_info_toc>(team);
        RoleModel::getInstance().setModel([](auto& role) { role.mutable_base()->set_team_id(5); });
        frame();
    }
};

TEST_F(FamilyTeamFight, AMissionShowsItsSidePanelUntilARecordWithoutOne) {
    EXPECT_FALSE(callHook(mainUIHooks().isOnFamilyTeamTask));
    EXPECT_EQ(model().getTeamFightInfo().map_id(), 0);
    int refreshes = 0, normalStates = 0;
    listen<EventType::UPDATE_FAMILY_TEAM_IFNO_VIEW>(this, [&] { ++refreshes; });
    // The comparison adds 1 for a change to the normal state and 0 for another.
    listen<EventType::CHANGE_MAINUI_STATE>(
        this, [&](const MainUIStateChange& change) { normalStates += change.state == MAINUI_STATE_NORMAL; });
    // The manager panel is opened first so that its closing by the accepted mission can be seen.
    openPanel(EventType::OPEN_CLOSE_FAMILY_TEAM_MANAGER_VIEW);
    frame();
    ASSERT_TRUE(shows("开始诛魔"));

    deliver<m_family_zhumo_mission_toc>(LEADER_MISSION);
    frame();
    EXPECT_TRUE(callHook(mainUIHooks().isOnFamilyTeamTask));
    EXPECT_FALSE(shows("开始诛魔"));
    EXPECT_TRUE(shows("点击前往：（22,38）"));
    EXPECT_TRUE(shows("1/3"));
    EXPECT_TRUE(shows("招募队员"));
    // One record gives one tracker refresh, and the panel's opening gives one change of the main
    // screen's state.
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(normalStates, 1);

    // The refusal replaces the stored mission, so the side panel goes although the earlier record
    // had succeeded.
    deliver<m_family_zhumo_mission_toc>("succ: false error_code: 3 reason: '队伍人数不足'");
    frame();
    EXPECT_FALSE(model().isOnTask());
    EXPECT_EQ(infoView(), nullptr);
    EXPECT_THAT(toasts(), Contains("队伍人数不足"));
    EXPECT_EQ(refreshes, 2);
    // Closing the side panel sends the normal state a second time.
    EXPECT_EQ(normalStates, 2);
}

// It stands in the tracker's place, which it hides, and holds its room as the side panels do: the floating windows
// keep clear of it while it is shown, and have the place back once it has slid away.
TEST_F(FamilyTeamFight, TheSidePanelHoldsItsRoomUntilItSlidesAway) {
    enterGame();
    deliver<m_family_zhumo_mission_toc>(LEADER_MISSION);
    // Half a second lets the panel settle before its box is compared; the same wait follows each
    // fold and unfold below.
    advance(0.5);
    // The reference is kept through folding and unfolding, which hide and show this node without
    // replacing it.
    const Node& body = *infoView()->getChildByName("body");
    // Compares with the body's box of the moment, so it answers whether the room held is where the
    // body now stands.
    const auto held = [&body] {
        return std::ranges::any_of(ScreenRoom::getInstance().occupied(),
                                   [&body](const Rect& box) { return box == body.getWorldBox(); });
    };
    EXPECT_EQ(ScreenRoom::getInstance().rankOf(body), RoomRank::Side);
    EXPECT_TRUE(held());
    tap("fold");
    advance(0.5);
    EXPECT_FALSE(body.isShown());
    EXPECT_FALSE(held());
    tap("unfold");
    advance(0.5);
    EXPECT_TRUE(body.isShown());
    EXPECT_TRUE(held());
}

TEST_F(FamilyTeamFight, TheStartAsksARoleWithoutATeamToMakeOrJoinOne) {
    openPanel(EventType::OPEN_CLOSE_FAMILY_TEAM_MANAGER_VIEW);
    frame();
    // Without a team the button asks first, and the mission request is not what the press leads
    // to.
    tap("开始诛魔");
    ASSERT_TRUE(shows("您当前没有队伍，是否创建队伍或者加入队伍？"));
    tap("创建队伍");
    EXPECT_THAT(requests(), Contains("m_team_create_tos"));
    EXPECT_FALSE(shows("您当前没有队伍，是否创建队伍或者加入队伍？"));

    // The manager panel is still open behind the answered question, so the same button now takes
    // the other path.
    joinTeam(2);
    tap("开始诛魔");
    EXPECT_THAT(requests(), Contains("m_family_zhumo_mission_tos"));
}

TEST_F(FamilyTeamFight, TheEntryPanelListsTheChecksOfTheTeam) {
    // No error_code is given, so it reads as 0 and the reason alone is shown as a toast; the entry
    // panel must stay closed.
    deliver<m_family_zhumo_panel_toc>("reason: '队长不在附近'");
    frame();
    EXPECT_FALSE(shows("进入副本"));
    EXPECT_THAT(toasts(), Contains("队长不在附近"));

    // The role's tier is set before the record arrives, so the panel is built for tier 2.
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_attr()->set_grade(2); });
    deliver<m_family_zhumo_panel_toc>(
        "grade_min: 1 member_info { name: '甲' is_distance: true is_grade: true is_num: false }");
    frame();
    ASSERT_TRUE(shows("进入副本"));
    EXPECT_TRUE(shows("(高转可进入低转队伍，低转不能进入高转队伍)"));
    // The member's texts joined: the name, then the distance, tier and runs checks. The record's
    // true, true, false become 满足, 满足, 不满足.
    EXPECT_EQ(textOf("members"), "甲满足满足不满足");
    EXPECT_EQ(FamilyTeamEntryView::rewardsForGrade(2).size(), 4u);
    // A tier below the hunt's bands has no rewards to show, and the result is empty rather than an
    // error.
    EXPECT_THAT(FamilyTeamEntryView::rewardsForGrade(0), IsEmpty());
    tap("进入副本");
    tap("集合队友");
    // The exact list shows that each press sent one request and nothing else. The second tap also
    // proves that pressing enter leaves the panel open.
    EXPECT_EQ(requests(), (Texts{"m_family_zhumo_enter_tos", "m_family_zhumo_gather_tos"}));

    // It is the server's reply, not the press, that closes the entry panel.
    deliver<m_family_zhumo_enter_toc>("monster_type_id: 1 end_time: 1000100");
    frame();
    EXPECT_FALSE(shows("进入副本"));
}

TEST_F(FamilyTeamFight, RecruitAndGatherCoolDownApart) {
    deliver<m_family_zhumo_mission_toc>(LEADER_MISSION);
    frame();
    tap("招募队员");
    tap("招募队员");
    tap("集合队友");
    // Two recruit presses send one request and the second raises the toast; the gather press
    // passes at once because its cool-down is its own.
    EXPECT_EQ(requests(), (Texts{"m_family_zhumo_zhaomu_tos", "m_family_zhumo_gather_tos"}));
    EXPECT_THAT(toasts(), Contains("操作太频繁了，请稍候！"));
    // Moves the server clock instead of waiting. Exactly the length of the cool-down is enough for
    // the next request.
    gameGlobal().serverTime += FamilyTeamInfoView::REQUEST_COOLDOWN;
    tap("招募队员");
    EXPECT_EQ(requests(), Texts{"m_family_zhumo_zhaomu_tos"});

    // Inside instances the panel hides, and its buttons do nothing.
    dispatchEvent<EventType::UPDATE_FUBEN_STATE>({true});
    // The instance state only hides the panel: it still exists, so the pointer stays valid and the
    // second event shows it again.
    EXPECT_FALSE(infoView()->isPanelVisible());
    dispatchEvent<EventType::UPDATE_FUBEN_STATE>({false});
    EXPECT_TRUE(infoView()->isPanelVisible());
}

TEST_F(FamilyTeamFight, TheTeamTabFollowsTheTeam) {
    deliver<m_family_zhumo_mission_toc>(LEADER_MISSION);
    frame();
    const auto arrowShown = [] { return find("arrow") != nullptr; };
    // The two sizes stand on either side of the limit: three members fit without the arrow, a
    // fourth brings it.
    const struct {
        int members;
        bool arrow;
    } cases[] = {{3, false}, {4, true}};
    for (const auto& c : cases) {
        joinTeam(c.members);
        tap("组队");
        EXPECT_TRUE(shows("查看队伍")) << c.members;
        EXPECT_TRUE(shows("名称：队友1")) << c.members;
        // The team size is printed with a failure, since both cases run through the same lines.
        EXPECT_EQ(arrowShown(), c.arrow) << c.members;
    }
    EXPECT_TRUE(shows("职业：仙族"));

    deliver<m_team_info_toc>("");
    // Leaving takes the emptied roster, the role's team id set to 0 and the event that announces
    // the change.
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_base()->set_team_id(0); });
    dispatchEvent<EventType::ROLE_TEAM_ID_CHANGED>({});
    frame();
    EXPECT_TRUE(shows("快捷组队"));
    EXPECT_FALSE(arrowShown());
}

TEST_F(FamilyTeamFight, TouchingTheDemonSendsItsTouch) {
    deliver<m_family_zhumo_mission_toc>(LEADER_MISSION);
    frame();
    // Puts the role on the mission's own map, 10001.
    gameGlobal().map.mapId = 10001;
    int touched = 0;
    listen<EventType::SEND_TOUCH_FAMILIY_RAMDON_MONSTER>(this, [&](const DemonTouch& touch) { touched = touch.id; });
    // Sent directly, in place of the walk to the demon that ends with this event in play.
    dispatchEvent<EventType::SEND_TOUCH_FAMILIY_RAMDON_MONSTER>({77});
    EXPECT_EQ(touched, 77);
    // The id comes from the event and the status 13 is the controller's TOUCH_DEMON.
    EXPECT_THAT(requests(), Contains("m_monster_touch_tos monster_id: 77 status: 13"));
}

TEST_F(FamilyTeamFight, TheInstancePanelCountsDownAndTakesTheRoleOut) {
    // Set before the reply, because the panel belongs to this map and goes on any other.
    gameGlobal().map.mapId = DEMON_SLAYING_MAP_ID;
    deliver<m_family_zhumo_enter_toc>("monster_type_id: 1 end_time: 1003725");
    // A little over a second, so the countdown has ticked at least once before its text is read.
    advance(1.1);
    ASSERT_NE(fbInfoView(), nullptr);
    EXPECT_TRUE(shows("剩余时间："));
    EXPECT_TRUE(fbInfoView()->isCountingDown());
    EXPECT_TRUE(shows("（0/1）"));

    // This end time is 1000 seconds before the clock, so the open panel stops counting; the next
    // record, with a time ahead, starts it again.
    deliver<m_family_zhumo_enter_toc>("monster_type_id: 1 end_time: 999000");
    EXPECT_FALSE(fbInfoView()->isCountingDown());
    deliver<m_family_zhumo_enter_toc>("monster_type_id: 1 end_time: 1003725");
    EXPECT_TRUE(fbInfoView()->isCountingDown());

    // The same result is delivered twice: the boss still counts once, as （1/1）, and one exit count
    // runs.
    deliver<m_family_zhumo_challenge_result_toc>(
        fmt::format("is_win: true exit_time: {}", gameGlobal().serverTime + 3));
    deliver<m_family_zhumo_challenge_result_toc>(
        fmt::format("is_win: true exit_time: {}", gameGlobal().serverTime + 3));
    frame();
    EXPECT_TRUE(shows("（1/1）"));
    EXPECT_TRUE(fbInfoView()->isCountingExit());
    // The exit count speaks through toasts while it runs.
    advance(1.2);
    EXPECT_THAT(toasts(), Contains(testing::HasSubstr("秒后退出副本")));
    // With the earlier 1.2 seconds this passes the exit time, 3 seconds after the result: the
    // count ends and the client itself asks to leave.
    advance(3);
    EXPECT_FALSE(fbInfoView()->isCountingExit());
    EXPECT_THAT(requests(), Contains("m_copy_quit_tos"));

    // Changing to another map is what removes the panel; the end of the count alone does not.
    mapChangedTo(10001);
    frame();
    EXPECT_EQ(fbInfoView(), nullptr);
    // A late result without the panel starts nothing.
    deliver<m_family_zhumo_challenge_result_toc>("is_win: true exit_time: 1000010");
    EXPECT_EQ(fbInfoView(), nullptr);
}

// The window layer is drawn smaller about its middle on a screen narrower than the design: the instance's panel still
// stands at the screen's left edge, wherever the screen was when the game began.
TEST_F(FamilyTeamFight, TheInstancePanelStandsAtTheScreensLeftEdge) {
    gameGlobal().map.mapId = DEMON_SLAYING_MAP_ID;
    // Runs one width below and one at the wider size in the same game, so a position worked out
    // only once at the start would fail.
    for (const float width : {1136.f, 1280.f}) {
        SCOPED_TRACE(width);
        Stage::getInstance().setPixelSize(width, 720);
        deliver<m_family_zhumo_enter_toc>("monster_type_id: 1 end_time: 1003725");
        frame();
        ASSERT_NE(fbInfoView(), nullptr);
        EXPECT_NEAR(fbInfoView()->getWorldBox().x, VisibleRect::getVisibleRect().x, 0.01);
        // Leaving the map removes the panel, so the next width opens a new one; the map id is then
        // put back for that opening.
        mapChangedTo(10001);
        frame();
        gameGlobal().map.mapId = DEMON_SLAYING_MAP_ID;
    }
}

TEST_F(FamilyTeamFight, AGatherAlertReplacesTheLastAndTeleports) {
    deliver<m_family_zhumo_gather_toc>("map_id: 10001 tx: 5 ty: 6");
    // Differs from the first call only in its cell, so the request after the press tells which
    // alert was answered.
    deliver<m_family_zhumo_gather_toc>("map_id: 10001 tx: 7 ty: 8");
    frame();
    ASSERT_TRUE(shows("队长正在集合队伍前往诛魔，是否立即传送？"));
    tap("传 送");
    // Had the first alert been left standing under the second, its text would still be found here.
    EXPECT_FALSE(shows("队长正在集合队伍前往诛魔，是否立即传送？"));
    EXPECT_THAT(requests(), Contains(testing::HasSubstr("tx: 7 ty: 8")));

    deliver<m_family_zhumo_leave_toc>("");
    frame();
    ASSERT_TRUE(shows("今日诛魔任务已完成，自动退出诛魔队伍"));
    tap("确 定");
    EXPECT_FALSE(shows("今日诛魔任务已完成，自动退出诛魔队伍"));
}

/// The player leads a guild at rebirth tier 2.
class FamilyTeamFightInWorld : public WorldTest {
protected:
    // The guild and the tier are given on the server, and settle lets the client learn of them
    // before a test begins.
    void SetUp() override {
        WorldTest::SetUp();
        domain<devserver::Peers>().foundGuild(player());
        domain<devserver::Roles>().change(player(), [](auto& role) { role.mutable_attr()->set_grade(2); });
        settle();
    }
    // The peers are built on the server, so they have to go before the base class takes the world
    // down.
    void TearDown() override {
        nearPeer_.reset();
        farPeer_.reset();
        WorldTest::TearDown();
    }

    /// Makes a team with two guild members, one waiting by the demon and the other in the city, takes the mission and
    /// touches the demon by the side panel's link.
    void touchTheDemonWithATeam(const char* runs = "0/3") {
        // A failed ASSERT inside a helper leaves only the helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        openPanel(EventType::OPEN_CLOSE_FAMILY_TEAM_MANAGER_VIEW);
        settle();
        tap("开始诛魔");
        tap("创建队伍");
        // The wait is needed because the members below are given the team id that the client then
        // knows.
        ASSERT_TRUE(advanceUntil([] { return myRole().team_id() > 0; }, 5));
        // Two guild members in the team, played from inside the server: one waits by the demon, the other in the city.
        auto& peers = domain<devserver::Peers>();
        // The last argument tells the two guild members apart; the same number for both would not
        // give two peers.
        near_ = &peers.peer(player(), devserver::Peers::Part::GuildMember, 1);
        far_ = &peers.peer(player(), devserver::Peers::Part::GuildMember, 2);
        nearPeer_.emplace(server()).play(*near_);
        farPeer_.emplace(server()).play(*far_);
        for (devserver::Player* member : {near_, far_}) {
            domain<devserver::Roles>().change(*member, [](auto& role) {
                role.mutable_base()->set_team_id(myRole().team_id());
                role.mutable_attr()->set_grade(2);
            });
        }
        // Two cells from the demon's 22,38, near enough to pass the distance check; the other
        // member is not moved and fails it.
        domain<devserver::Maps>().moveTo(*near_, DEMON_FIELD_MAP_ID, Cell{24, 38});
        settle();
        // The same button as before, but now with a team, so it takes the mission.
        tap("开始诛魔");
        ASSERT_TRUE(advanceUntil([] { return model().isOnTask(); }, 5));
        EXPECT_TRUE(model().getTeamFightInfo().is_leader());
        EXPECT_TRUE(shows(runs));
        // Each member gets exactly one mission record, with the same cell as the leader's but
        // without the leader's mark.
        for (devserver::LocalPeer* member : {&*nearPeer_, &*farPeer_}) {
            const auto missions = member->take<m_family_zhumo_mission_toc>();
            ASSERT_EQ(missions.size(), 1u) << "the team takes the mission";
            EXPECT_TRUE(missions[0].succ());
            EXPECT_FALSE(missions[0].is_leader());
            EXPECT_EQ(missions[0].tx(), 22);
        }

        // The link takes the role to the demon, whose touch shows the checks of the team.
        tap("点击前往：（22,38）");
        // The limit is long because the role has to change map and walk to the demon before the
        // panel can open.
        ASSERT_TRUE(advanceUntil([] { return shows("进入副本"); }, 30));
        ASSERT_EQ(gameGlobal().map.mapId, DEMON_FIELD_MAP_ID);
    }

    // Plain pointers to players that the fixture does not own; they are set by
    // touchTheDemonWithATeam and null until then.
    devserver::Player* near_ = nullptr;
    devserver::Player* far_ = nullptr;
    std::optional<devserver::LocalPeer> nearPeer_, farPeer_;
};

TEST_F(FamilyTeamFightInWorld, AHuntGoingOnAtMidnightCountsTheNewDaysRuns) {
    // Set before the mission is taken, so the mission's first count is already 2/3.
    player().daily("family.zhumo.runs") = 2;
    ASSERT_NO_FATAL_FAILURE(touchTheDemonWithATeam("2/3"));
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "time 23:59"), "");
    settle();
    EXPECT_TRUE(shows("2/3"));
    // From 23:59 midnight is 60 seconds away, so 90 seconds end about half a minute into the new
    // day.
    advance(90);
    EXPECT_TRUE(model().isOnTask()) << "the hunt taken yesterday goes on";
    // The run count starts again with the day while the mission taken the day before stays.
    EXPECT_TRUE(shows("0/3"));
}

TEST_F(FamilyTeamFightInWorld, TheLeadersRecruitCallsEveryoneToHisTeamByALink) {
    ASSERT_NO_FATAL_FAILURE(touchTheDemonWithATeam());
    // The recruit button is on the side panel, so the entry panel is put away first.
    closePanel(EventType::OPEN_CLOSE_FAMILY_TEAM_ENTRY_VIEW);
    // Throws away earlier broadcasts so that the count below is the recruit's alone.
    nearPeer_->take<m_broadcast_show_off_toc>();
    tap("招募队员");
    ASSERT_TRUE(advanceUntil([] { return shows("正在招募队友"); }, 5));
    const auto calls = nearPeer_->take<m_broadcast_show_off_toc>();
    ASSERT_EQ(calls.size(), 1u);
    // The link carries the leader's name and his role id as text.
    EXPECT_THAT(calls[0].params(), ElementsAre(myRole().role_name(), std::to_string(player().id)));
}

TEST_F(FamilyTeamFightInWorld, AGuildTeamSlaysTheDemonsBossWithinTheInstancesTime) {
    ASSERT_NO_FATAL_FAILURE(touchTheDemonWithATeam());
    devserver::Player &near = *near_, &far = *far_;
    devserver::LocalPeer &nearPeer = *nearPeer_, &farPeer = *farPeer_;
    EXPECT_FALSE(MainUIModel::getInstance().isMissonViewVisible()) << "the quest tracker gives the hunt's panel room";
    EXPECT_TRUE(infoView()->isPanelVisible());
    const SceneElement* demon =
        ElementsManager::getElement(ElementsManager::TYPE_MONSTER, model().getTeamFightInfo().monster_id());
    ASSERT_NE(demon, nullptr) << "the demon stands where the link leads";
    EXPECT_EQ(demon->mdata.typeid_, DEMON_CHIEF);
    EXPECT_EQ(demon->mdata.pos, (Cell{22, 38}));
    EXPECT_FALSE(demon->isRealMonster && demon->mdata.roleid == 0) << "touched, not fought";
    EXPECT_TRUE(demon->isInView() && !demon->isHidden() && demon->isVisible()) << "the demon is seen where it stands";
    Node* members = find("members");
    ASSERT_TRUE(members);
    // Four texts a row: the name, then distance, tier and runs. Only the member left in the city
    // fails, and only on distance.
    EXPECT_EQ(texts(*members), (Texts{myRole().role_name(), "满足", "满足", "满足", near.name, "满足", "满足", "满足",
                                      far.name, "不满足", "满足", "满足"}));

    // Each member is called to a cell of its own beside the leader, not onto him, the demon or the other.
    nearPeer.take<m_family_zhumo_gather_toc>();
    // The near member's earlier gather records were taken just before, so what is found below
    // comes from this press.
    tap("集合队友");
    settle();
    const auto gathers = farPeer.take<m_family_zhumo_gather_toc>(),
               nearGathers = nearPeer.take<m_family_zhumo_gather_toc>();
    ASSERT_EQ(gathers.size(), 1u);
    ASSERT_EQ(nearGathers.size(), 1u);
    EXPECT_EQ(gathers[0].map_id(), DEMON_FIELD_MAP_ID);
    const Cell farCell{gathers[0].tx(), gathers[0].ty()}, nearCell{nearGathers[0].tx(), nearGathers[0].ty()};
    const Cell leader = ElementsManager::getMyPlayer().mdata.pos;
    // Close enough to join the hunt, while the checks below keep the cell from being too close.
    EXPECT_LE(getGridDistance(farCell, leader), 3);
    // Apart from the leader, the demon and each other: no figure over another, no name over another's.
    for (const Cell cell : {farCell, nearCell}) {
        EXPECT_FALSE(standsTooClose(cell, leader));
        EXPECT_FALSE(standsTooClose(cell, demon->mdata.pos));
    }
    EXPECT_FALSE(standsTooClose(farCell, nearCell));
    EXPECT_NE(nearCell, demon->mdata.pos);

    tap("进入副本");
    ASSERT_TRUE(advanceUntil([] { return fbInfoView() != nullptr; }, 5));
    ASSERT_TRUE(advanceUntilOn(DEMON_SLAYING_MAP_ID, 5));
    // Lets the countdown write its first text.
    advance(1.1);
    EXPECT_TRUE(shows("魔族头目")) << "the instance's boss";
    EXPECT_EQ(textOf("mapname"), "帮派诛魔") << "the map's corner names the hunt";
    // The text stops after the tens of seconds, so it matches anything from 00:29:50 to 00:29:59
    // and allows for the time spent entering.
    EXPECT_TRUE(shows("剩余时间：00:29:5")) << "the map's time limit";
    EXPECT_FALSE(infoView()->isPanelVisible());
    EXPECT_FALSE(shows("领取奖励")) << "the hunt's map is no daily instance";

    // Compared by address below: the same MapCopy object means the same run of the instance, where
    // the map id alone would not tell two runs apart.
    devserver::MapCopy& copy = *domain<devserver::Maps>().copyOf(player());
    EXPECT_EQ(domain<devserver::Maps>().copyOf(near), &copy) << "the member by the demon goes along";
    EXPECT_EQ(nearPeer.take<m_family_zhumo_enter_toc>().size(), 1u);
    EXPECT_NE(domain<devserver::Maps>().copyOf(far), &copy) << "the member far from it stays";
    // The far member is not only left outside but told nothing of the entry.
    EXPECT_THAT(farPeer.take<m_family_zhumo_enter_toc>(), IsEmpty());
    const auto kill = [&](int64_t typeId) { killOnServer(copy, typeId); };
    // The guard dies first, to show that the count and the mission follow the boss alone.
    kill(DEMON_GUARD);
    advance(2);
    EXPECT_TRUE(shows("（0/1）")) << "a guard is not the boss";
    EXPECT_TRUE(model().isOnTask());

    const std::vector<int64_t> rewards = gameconfig::family_killevil().atRowNumber(1).itemshow();
    std::map<int64_t, int64_t> held;
    // What the role already holds is noted before the boss falls, so that the gain can be checked
    // as a difference.
    for (const int64_t shown : rewards) held[shown] = BagModel::getInstance().getAllGoodsBy410(shown);
    // The member beside the leader has a full bag: his pieces come by mail.
    constexpr int64_t ARMOUR = 1021003;
    while (devserver::Bag::container(near).freeCells() > 0) ASSERT_TRUE(domain<devserver::Bag>().add(near, ARMOUR));
    std::vector<int64_t> nearPieces;
    for (const int64_t shown : rewards) {
        // A limit of 0 bars no class, so such a piece is expected along with those of the member's
        // own class.
        const int64_t limit = gameconfig::itemVO().at(shown).category_limit();
        if (limit == 0 || limit == devserver::Roles::of(near).attr().category()) nearPieces.push_back(shown);
    }
    std::map<int64_t, int64_t> nearHeld;
    // Counted after the bag was filled and before the kill, so an unchanged count proves that
    // nothing was put in.
    for (const int64_t piece : nearPieces) nearHeld[piece] = devserver::Bag::count(near, piece);
    kill(DEMON_CHIEF);
    ASSERT_TRUE(advanceUntil([] { return shows("（1/1）"); }, 5));
    // The result and the mission's new run count come in separate records, so each is waited for.
    EXPECT_TRUE(advanceUntil([] { return model().getTeamFightInfo().times() == 1; }, 5));
    EXPECT_TRUE(model().isOnTask()) << "the day's hunt goes on with its runs left";
    // The won run pays what the entry panel showed, the pieces of the role's class.
    settle();
    for (const int64_t shown : rewards) {
        // The comparison becomes a number: a gain of 1 is expected for a piece of the role's own
        // class and 0 for the others.
        const int64_t fits = gameconfig::itemVO().at(shown).category_limit() == myRole().attr().category();
        EXPECT_EQ(BagModel::getInstance().getAllGoodsBy410(shown) - held[shown], fits) << shown;
    }
    const auto nearResult = nearPeer.take<m_family_zhumo_challenge_result_toc>();
    ASSERT_EQ(nearResult.size(), 1u);
    EXPECT_TRUE(nearResult[0].is_win()) << "the member wins the run beside the leader";
    ASSERT_FALSE(nearPieces.empty());
    for (const int64_t piece : nearPieces) EXPECT_EQ(devserver::Bag::count(near, piece), nearHeld[piece]) << piece;
    const auto& letters = devserver::Letters::inbox(near).letters();
    ASSERT_EQ(letters.size(), 1);
    EXPECT_EQ(letters[0].title(), "帮派诛魔奖励");
    std::vector<int64_t> mailed;
    for (const auto& goods : letters[0].goods()) mailed.push_back(goods.key());
    // Compares order as well as content: the letter lists the pieces as the table does.
    EXPECT_EQ(mailed, nearPieces);
    // Nobody presses anything here; the exit count takes the role out.
    EXPECT_TRUE(advanceUntilOff(DEMON_SLAYING_MAP_ID, 15));
    settle();
    EXPECT_EQ(fbInfoView(), nullptr);
}

// The day's last won run ends the hunt: its message comes over the field once the instance's count has taken the role
// out, not over the instance it is leaving.
TEST_F(FamilyTeamFightInWorld, TheHuntsEndIsToldOnTheFieldAfterTheInstancesCount) {
    // Two runs are already used, so the one won below is the third and last.
    player().daily("family.zhumo.runs") = 2;
    ASSERT_NO_FATAL_FAILURE(touchTheDemonWithATeam("2/3"));
    tap("进入副本");
    ASSERT_TRUE(advanceUntilOn(DEMON_SLAYING_MAP_ID, 5));
    killOnServer(*domain<devserver::Maps>().copyOf(player()), DEMON_CHIEF);
    ASSERT_TRUE(advanceUntil([] { return shows("（1/1）"); }, 5));
    ASSERT_TRUE(advanceUntil([] { return fbInfoView() && fbInfoView()->isCountingExit(); }, 5));
    // Long enough for an early message to appear, yet still within the exit count.
    advance(3);
    EXPECT_FALSE(shows("今日诛魔任务已完成，自动退出诛魔队伍")) << "the count is still running";
    ASSERT_TRUE(advanceUntilOff(DEMON_SLAYING_MAP_ID, 15)) << "the count takes the role out unasked";
    settle();
    EXPECT_EQ(gameGlobal().map.mapId, DEMON_FIELD_MAP_ID);
    EXPECT_TRUE(shows("今日诛魔任务已完成，自动退出诛魔队伍"));
    // Answering the message must leave the role where it is, as the map check at the end shows.
    tap("确 定");
    settle();
    EXPECT_FALSE(shows("今日诛魔任务已完成，自动退出诛魔队伍"));
    EXPECT_EQ(gameGlobal().map.mapId, DEMON_FIELD_MAP_ID);
}

// A won run with runs left of the day takes the role back to the field with the hunt's side panel counting it, whose
// link leads to the demon again; the day's last won run ends the hunt. Under the automatic fight the role stood on
// the field after its first run without the panel, as if the hunt were over.
TEST_F(FamilyTeamFightInWorld, AWonRunGoesBackToTheHuntUntilTheDaysLastRunIsWon) {
    // One run used leaves two: the first win below must keep the hunt going and the second must
    // end it.
    player().daily("family.zhumo.runs") = 1;
    ASSERT_NO_FATAL_FAILURE(touchTheDemonWithATeam("1/3"));
    // Starts from an open entry panel and ends back on the field, so the demon has to be touched
    // again between two calls.
    const auto winARun = [this] {
        tap("进入副本");
        ASSERT_TRUE(advanceUntilOn(DEMON_SLAYING_MAP_ID, 5));
        killOnServer(*domain<devserver::Maps>().copyOf(player()), DEMON_CHIEF);
        ASSERT_TRUE(advanceUntil([] { return shows("（1/1）"); }, 5));
        ASSERT_TRUE(advanceUntilOff(DEMON_SLAYING_MAP_ID, 15));
        settle();
    };
    ASSERT_NO_FATAL_FAILURE(winARun());
    EXPECT_EQ(gameGlobal().map.mapId, DEMON_FIELD_MAP_ID);
    EXPECT_TRUE(model().isOnTask());
    // Stops the test on a null panel, which the next line would otherwise dereference.
    ASSERT_TRUE(infoView());
    EXPECT_TRUE(infoView()->isPanelVisible()) << "the side panel is back on the field";
    EXPECT_TRUE(shows("2/3"));
    EXPECT_FALSE(MainUIModel::getInstance().isMissonViewVisible());
    EXPECT_FALSE(shows("今日诛魔任务已完成"));

    tap("点击前往：（22,38）");
    ASSERT_TRUE(advanceUntil([] { return shows("进入副本"); }, 30)) << "the link leads to the demon again";
    ASSERT_NO_FATAL_FAILURE(winARun());
    EXPECT_FALSE(model().isOnTask());
    // The record that ends the mission still carries the count, so the model can show three runs
    // though no mission is under way.
    EXPECT_EQ(model().getTeamFightInfo().times(), 3);
    EXPECT_EQ(infoView(), nullptr);
    EXPECT_TRUE(shows("今日诛魔任务已完成，自动退出诛魔队伍"));
}

// The entry panel shows the checks of the touch; the press of "进入副本" goes by those of its moment.
TEST_F(FamilyTeamFightInWorld, TheDemonStandsWhereTheLinkLeadsThoughNobodyWaitedOnItsMap) {
    // A team of one takes the mission in the city; the demon's map, where nobody is, closes meanwhile.
    openPanel(EventType::OPEN_CLOSE_FAMILY_TEAM_MANAGER_VIEW);
    settle();
    tap("开始诛魔");
    tap("创建队伍");
    ASSERT_TRUE(advanceUntil([] { return myRole().team_id() > 0; }, 5));
    // The first press made the team; this second one, now with a team of one, takes the mission.
    tap("开始诛魔");
    ASSERT_TRUE(advanceUntil([] { return model().isOnTask(); }, 5));
    settle();

    tap("点击前往：（22,38）");
    ASSERT_TRUE(advanceUntil([] { return shows("进入副本"); }, 30));
    // The demon's expected cell is read from the mission and not written out, so link, record and
    // element are held to one place.
    const auto& mission = model().getTeamFightInfo();
    const SceneElement* demon = ElementsManager::getElement(ElementsManager::TYPE_MONSTER, mission.monster_id());
    ASSERT_NE(demon, nullptr) << "the demon stands where the link leads";
    EXPECT_EQ(demon->mdata.typeid_, DEMON_CHIEF);
    EXPECT_EQ(demon->mdata.pos, (Cell{mission.tx(), mission.ty()}));
    EXPECT_TRUE(demon->isInView() && !demon->isHidden() && demon->isVisible());
    // The link's walk ends beside the demon: next to it, for its touch, but not on it nor in its column, where its
    // figure would stand over the role and their names over each other.
    const Cell role = ElementsManager::getMyPlayer().lastCell;
    // A distance of 1 with a different x puts the role in a neighbouring column.
    EXPECT_EQ(getGridDistance(role, demon->mdata.pos), 1);
    EXPECT_NE(role.x, demon->mdata.pos.x);
    // Client and server must agree on the cell, or the touch would be judged from another place
    // than the one seen.
    EXPECT_EQ(domain<devserver::Maps>().cellOf(player()), role);
}

TEST_F(FamilyTeamFightInWorld, AnEntryWhoseChecksHaveChangedShowsThemAfreshBeforeAnyoneEnters) {
    ASSERT_NO_FATAL_FAILURE(touchTheDemonWithATeam());
    const std::string me = myRole().role_name();
    // Meanwhile the member far away leaves the team, the one by the demon uses up his runs in another team, and a
    // team mate from outside the guild comes and stands by the demon: the guild's hunt has no run for him.
    domain<devserver::Roles>().change(*far_, [](auto& role) { role.mutable_base()->set_team_id(0); });
    // All three of the day's runs, so only his last check changes.
    near_->daily("family.zhumo.runs") = 3;
    devserver::Player& outsider = domain<devserver::Peers>().peer(player(), devserver::Peers::Part::TeamMate);
    devserver::LocalPeer outsiderPeer(server());
    outsiderPeer.play(outsider);
    domain<devserver::Roles>().change(outsider, [](auto& role) {
        role.mutable_base()->set_team_id(myRole().team_id());
        role.mutable_attr()->set_grade(2);
    });
    // One cell from the demon and at tier 2, the outsider passes distance and tier; his runs check
    // is the one that fails.
    domain<devserver::Maps>().moveTo(outsider, DEMON_FIELD_MAP_ID, Cell{21, 38});
    // The server finds other checks than those on the panel, so this press brings a new panel
    // record instead of an entry.
    tap("进入副本");
    settle();
    EXPECT_NE(gameGlobal().map.mapId, DEMON_SLAYING_MAP_ID) << "nobody enters on the checks of the touch";
    ASSERT_TRUE(find("members"));
    // The member who left has no row any more, and the outsider has taken his place in the list.
    EXPECT_EQ(texts(*find("members")), (Texts{me, "满足", "满足", "满足", near_->name, "满足", "满足", "不满足",
                                              outsider.name, "满足", "满足", "不满足"}));

    // Nothing has changed since the panel was refreshed, so this press enters, though two members
    // fail a check: they are left behind and the leader goes alone.
    tap("进入副本");
    ASSERT_TRUE(advanceUntilOn(DEMON_SLAYING_MAP_ID, 5)) << "the checks shown are those of the press";
    const devserver::MapCopy* hunt = domain<devserver::Maps>().copyOf(player());
    for (devserver::Player* left : {near_, far_, &outsider}) {
        EXPECT_NE(domain<devserver::Maps>().copyOf(*left), hunt) << left->name;
    }
    for (devserver::LocalPeer* left : {&*nearPeer_, &*farPeer_, &outsiderPeer}) {
        // None of the three left behind may be told that he has entered.
        EXPECT_THAT(left->take<m_family_zhumo_enter_toc>(), IsEmpty());
    }
}

TEST_F(FamilyTeamFightInWorld, AGatherWithoutATeamCallsNobody) {
    ASSERT_NO_FATAL_FAILURE(touchTheDemonWithATeam());
    // The team breaks up while the entry panel stands: its two members, and the role, are each without a team.
    for (devserver::Player* each : {&player(), near_, far_}) {
        // All three now share the team id 0, which must not be taken for a common team.
        domain<devserver::Roles>().change(*each, [](auto& role) { role.mutable_base()->set_team_id(0); });
    }
    settle();
    // Empties the peers' records, so anything found after the press would be a call made by it.
    nearPeer_->take<m_family_zhumo_gather_toc>();
    farPeer_->take<m_family_zhumo_gather_toc>();
    tap("集合队友");
    settle();
    EXPECT_THAT(nearPeer_->take<m_family_zhumo_gather_toc>(), IsEmpty()) << "other roles without a team are no mates";
    EXPECT_THAT(farPeer_->take<m_family_zhumo_gather_toc>(), IsEmpty());
}

TEST_F(FamilyTeamFightInWorld, AnEntryPressedTwiceBeforeItsAnswerEntersOnceAndLeavesNoPanelInTheHunt) {
    ASSERT_NO_FATAL_FAILURE(touchTheDemonWithATeam());
    tap("进入副本");
    // The second press of a quick double tap, whose request goes out before the first is answered.
    send::m_family_zhumo_enter_tos();
    ASSERT_TRUE(advanceUntilOn(DEMON_SLAYING_MAP_ID, 5));
    settle();
    EXPECT_FALSE(find("进入副本")) << "the entry panel stays closed in the hunt";
    EXPECT_EQ(nearPeer_->take<m_family_zhumo_enter_toc>().size(), 1u);
    // The late request must not be answered with fresh checks either, which would open the entry
    // panel again inside the instance.
    EXPECT_THAT(nearPeer_->take<m_family_zhumo_panel_toc>(), IsEmpty());
}

TEST_F(FamilyTeamFightInWorld, ARoleThatHasWalkedOffFromTheDemonIsToldSoAndEntersNot) {
    ASSERT_NO_FATAL_FAILURE(touchTheDemonWithATeam());
    // Moved on the server, far from the demon at 22,38, while the entry panel still shows the
    // distance check as passed.
    domain<devserver::Maps>().place(player(), Cell{60, 60});
    settle();
    tap("进入副本");
    settle();
    ASSERT_TRUE(find("members"));
    // Index 0 is the role's own name, so index 1 is its distance check.
    EXPECT_EQ(texts(*find("members"))[1], "不满足") << "its own distance, shown afresh";
    // The panel now shows the checks as they are, so this press is judged on them and refused,
    // since the role itself fails one.
    tap("进入副本");
    settle();
    EXPECT_THAT(toasts(), Contains("您不满足诛魔条件"));
    EXPECT_NE(gameGlobal().map.mapId, DEMON_SLAYING_MAP_ID);
}

}  // namespace

}  // namespace familyTeamFightTest
