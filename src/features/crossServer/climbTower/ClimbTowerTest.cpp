#include <algorithm>
#include <set>

#include "base/Text.h"
#include "config/InstanceMaps.h"
#include "config/MapGrid.h"
#include "config/WalkCells.h"
#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "features/crossServer/CrossServerModel.h"
#include "features/crossServer/climbTower/ClimbTowerController.h"
#include "features/instances/runtime/BossModel.h"
#include "features/mail/server/Letters.h"
#include "game/items/BagModel.h"
#include "game/role/RoleModel.h"
#include "game/scene/SkillModule.h"
#include "platform/MCAstar.h"
#include "proto/cross_climb.pb.h"
#include "proto/cross_climb.send.h"
#include "support/CrossServerFixture.h"
#include "support/WorldTest.h"
#include "tables/crossClimbPoint.h"

namespace climbTowerTest {

using namespace moxproto;
using namespace testing;

namespace {

constexpr int64_t FLOOR_7 = 60817, TOP = CROSS_TOWER_TOP_MAP_ID;
/// Floors 1 to 7 with their correct exits; floor 7's is 3 (东).
constexpr const char* ROUTE_TO_7 =
    "point { floor: 1 id: 1 } point { floor: 2 id: 2 } point { floor: 3 id: 4 } point { floor: 4 id: 5 } "
    "point { floor: 5 id: 6 } point { floor: 6 id: 7 } point { floor: 7 id: 3 }";

class ClimbTower : public CrossServerTest {
protected:
    bool routeOpen() { return isOpen("CsClimbTowerView"); }
};

TEST_F(ClimbTower, ThePageEntersTheFirstFloor) {
    openPanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, {.index = 6});
    EXPECT_TRUE(shows("活动介绍"));
    tap("进入战场");
    EXPECT_EQ(requests(), Texts{"m_cross_server_enter_tos map_id: 60811"});
    openPanel(EventType::OPEN_CLOSE_CS_CLIMB_TOWER_VIEW);
    EXPECT_EQ(requests(), Texts{"m_cross_server_enter_tos map_id: 60811"});
}

TEST_F(ClimbTower, APublishedRouteOpensTheRoutePanelOnceBelowTheTop) {
    standOn(FLOOR_7);
    EXPECT_THAT(requests(),
                IsSupersetOf({"m_cross_climb_points_tos", "m_cross_climb_pig_tos", "m_cross_climb_info_tos"}));
    deliver<m_cross_climb_points_toc>();
    EXPECT_FALSE(routeOpen());

    deliver<m_cross_climb_points_toc>(ROUTE_TO_7);
    ASSERT_TRUE(routeOpen());
    EXPECT_THAT(requests(), IsSupersetOf({"m_cross_climb_rank_tos", "m_cross_climb_points_tos"}));
    EXPECT_EQ(textOf("dir1_1"), "-北");
    EXPECT_EQ(textOf("dir2_3"), "-东");
    EXPECT_EQ(textOf("dir2_4"), "-?");
    EXPECT_TRUE(shows("点击自动登顶"));

    deliver<m_cross_climb_points_toc>(ROUTE_TO_7);
    EXPECT_EQ(find("guideTip", 2), nullptr);
    tap("自动登顶");
    EXPECT_TRUE(CrossServerModel::getInstance().getIsGuideFlag());
    EXPECT_FALSE(shows("点击自动登顶"));
}

TEST_F(ClimbTower, OnTheTopTheRouteOpensNothingAndSetsTheGuideFlag) {
    standOn(TOP);
    deliver<m_cross_climb_points_toc>(ROUTE_TO_7);
    EXPECT_FALSE(routeOpen());
    openPanel(EventType::OPEN_CLOSE_CS_CLIMB_TOWER_VIEW, {.index = 2});
    EXPECT_TRUE(CrossServerModel::getInstance().getIsGuideFlag());
    EXPECT_FALSE(shows("点击自动登顶"));
    tap("神塔20层");
    EXPECT_EQ(lastToast(), "你已经在神塔最顶层！");
}

TEST_F(ClimbTower, TheFloorLinksRefuseWhatCannotBeWalked) {
    standOn(FLOOR_7);
    openPanel(EventType::OPEN_CLOSE_CS_CLIMB_TOWER_VIEW, {.index = 2});
    tap("神塔3层");
    EXPECT_EQ(lastToast(), "未开启正确路线!");
    deliver<m_cross_climb_points_toc>(ROUTE_TO_7);
    tap("自动登顶");
    tap("神塔7层");
    EXPECT_EQ(lastToast(), "你已经在本地图内！");
}

TEST_F(ClimbTower, UpwardTheCorrectExitIsTakenAndDownwardNeverIt) {
    standOn(FLOOR_7);
    deliver<m_cross_climb_points_toc>(ROUTE_TO_7);
    const CrossServerModel& model = CrossServerModel::getInstance();
    EXPECT_EQ(model.getCorrectPointConfig(TOP)->id(), 3);
    std::set<int64_t> downward;
    for (int draw = 0; draw < 60; ++draw) downward.insert(model.getCorrectPointConfig(60813)->id());
    EXPECT_EQ(downward, (std::set<int64_t>{1, 2, 4, 5, 6, 7, 8}));

    deliver<m_cross_climb_points_toc>("point { floor: 1 id: 1 }");
    EXPECT_FALSE(model.getCorrectPointConfig(TOP));
    // An exit that the table lacks is no exit, up or down.
    deliver<m_cross_climb_points_toc>("point { floor: 7 id: 99 }");
    EXPECT_FALSE(model.getCorrectPointConfig(TOP));
    EXPECT_FALSE(model.getCorrectPointConfig(60813));
}

TEST_F(ClimbTower, TheClimbersAreRankedAndNamedByTheirServersShortName) {
    standOn(FLOOR_7);
    openPanel(EventType::OPEN_CLOSE_CS_CLIMB_TOWER_VIEW, {.index = 2});
    deliver<m_cross_climb_rank_toc>(R"(list { rank: 2 server_name: "cn_S2_霜原" role_name: "乙" floor: 9 }
                                       list { rank: 1 server_name: "S7" role_name: "<b>甲" floor: 12 }
                                       list { rank: 3 server_name: "cn_S3" floor: 4 })");
    const auto& climbers = CrossServerModel::getInstance().climbRankInfo.get();
    ASSERT_EQ(climbers.size(), 3u);
    EXPECT_EQ(climbers[0].role_name(), "<b>甲");
    EXPECT_TRUE(shows("S7_<b>甲"));
    EXPECT_TRUE(shows("S2_乙"));
    deliver<m_cross_climb_rank_toc>();
    EXPECT_FALSE(shows("S2_乙"));
}

TEST_F(ClimbTower, TheSidePanelTellsTheExitAndStaysFromFloorToFloor) {
    standOn(FLOOR_7);
    EXPECT_TRUE(shows("本层入口:??"));
    EXPECT_TRUE(shows("40:30:20"));
    deliver<m_cross_climb_pig_toc>("time: " + std::to_string(now() + 125));
    EXPECT_TRUE(shows("00:02:05"));
    deliver<m_cross_climb_way_toc>("point: 2");
    EXPECT_TRUE(shows("本层入口:东北"));
    deliver<m_cross_climb_info_toc>(R"(type: 1 value: "2")");
    deliver<m_cross_climb_info_toc>(R"(type: 4 value: "已刷新")");
    deliver<m_cross_climb_info_toc>(R"(type: 9 value: "x")");
    // The instance has told no time left: its row keeps its caption.
    EXPECT_THAT(texts(), IsSupersetOf({"波数:2/4", "蟠龙宝箱:已刷新", "神塔BOSS:", "剩余时间:"}));

    dispatchEvent<EventType::OPEN_CLOSE_BOSS_REBORN_VIEW>({});
    standOn(60816);
    EXPECT_EQ(lastToast(), "安全复活，退回到神塔六层");
    EXPECT_THAT(requests(), Contains("m_cross_climb_way_tos"));
    EXPECT_TRUE(isOpen("CsClimbTowerInfoView"));
    EXPECT_TRUE(shows("波数:2/4"));

    deliver<m_cross_climb_points_toc>(ROUTE_TO_7);
    standOn(100002);
    EXPECT_FALSE(isOpen("CsClimbTowerInfoView"));
    EXPECT_FALSE(CrossServerModel::getInstance().isCrossCrossLine());
}

TEST_F(ClimbTower, EachArrivalIsGreetedWithItsRewards) {
    standOn(CROSS_TOWER_FIRST_MAP_ID);
    deliver<m_cross_climb_notify_toc>("floor: 1 nth: 0");
    EXPECT_TRUE(shows("神塔20层宝藏无数，勇士，赶紧去登塔吧！"));
    EXPECT_EQ(lastToast(), "恭喜您成功进入神塔一层，获得神塔参与礼包");
    tap("cancel");

    standOn(TOP);
    deliver<m_cross_climb_notify_toc>("floor: 20 nth: 3");
    EXPECT_THAT(texts(), Contains(StartsWith("恭喜您成功进入神塔20层,获得奖励:")));
    EXPECT_THAT(texts(), Contains(AllOf(StartsWith("恭喜你是第3个到达顶层，奖励"), EndsWith("！赶快去探寻宝藏吧"))));
    tap("confirm");
    tap("confirm");
    deliver<m_cross_climb_notify_toc>("floor: 20 nth: 11");
    EXPECT_TRUE(shows("恭喜你达到了顶层，赶紧去探寻宝藏吧。"));
    tap("confirm");
    tap("confirm");
    deliver<m_cross_climb_notify_toc>("floor: 20");
    EXPECT_EQ(find("confirm"), nullptr);
}

TEST_F(ClimbTower, AStepOntoAnExitAsksForTheJump) {
    standOn(FLOOR_7);
    requests();
    ClimbTowerController::m_cross_climb_jump_tos_x_y(104, 27);
    ClimbTowerController::m_cross_climb_jump_tos_x_y(66, 17);
    ClimbTowerController::m_cross_climb_jump_tos_x_y(70, 70);
    EXPECT_EQ(requests(), (Texts{"m_cross_climb_jump_tos map_id: 60817 point: 2",
                                 "m_cross_climb_jump_tos map_id: 60817 point: 1"}));
}

using ClimbTowerInWorld = WorldTest;

/// A world whose day turns a minute and a half after the role comes in.
class ClimbTowerAtMidnight : public WorldTest {
protected:
    void SetUp() override {
        startWorld({.openingDay = gallery::LocalWorld::SERVER_DAY, .startSecondOfDay = 23 * 3600 + 58 * 60 + 30});
        enterWorld();
    }
};

/// A role that stood in the tower as the day turned had no route published that day until it moved to another floor:
/// its first arrival of the new day was counted only on a move.
TEST_F(ClimbTowerAtMidnight, TheRouteOfARoleInTheTowerAsTheDayTurnsIsPublishedFortyMinutesOn) {
    openPanel(EventType::OPEN_CLOSE_CS_CLIMB_TOWER_VIEW);
    ASSERT_TRUE(advanceUntilOn(CROSS_TOWER_FIRST_MAP_ID));
    const int day = server().calendar().serverDay();
    ASSERT_TRUE(advanceUntil([this, day] { return server().calendar().serverDay() == day + 1; }, 120));
    settle();
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "time 00:39"), "");
    settle();
    send::m_cross_climb_points_tos();  // as the route panel asks when it is built
    settle();
    EXPECT_FALSE(CrossServerModel::getInstance().isCrossCrossLine());

    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "time 00:41"), "");
    settle();
    send::m_cross_climb_points_tos();
    settle();
    EXPECT_TRUE(CrossServerModel::getInstance().isCrossCrossLine());
}

TEST_F(ClimbTowerInWorld, TheSidePanelCountsTheTowersOwnTimeNotThatOfTheMapBefore) {
    // The time of a map left before, an escort's or an arena's, is over.
    BossModel::getInstance().setSpareTime(gameGlobal().serverTime - 60);
    openPanel(EventType::OPEN_CLOSE_CS_CLIMB_TOWER_VIEW);
    ASSERT_TRUE(advanceUntilOn(CROSS_TOWER_FIRST_MAP_ID));
    settle();
    EXPECT_THAT(texts(), Contains("剩余时间:"));
    EXPECT_THAT(texts(), Not(Contains("已结束")));
}

TEST_F(ClimbTowerInWorld, TheCorrectExitLeadsUpAndAnotherDown) {
    openPanel(EventType::OPEN_CLOSE_CS_CLIMB_TOWER_VIEW);
    ASSERT_TRUE(advanceUntilOn(CROSS_TOWER_FIRST_MAP_ID));
    ClimbTowerController::m_cross_climb_jump_tos(4);  // floor 1's correct exit
    ASSERT_TRUE(advanceUntilOn(60812));
    settle();
    EXPECT_TRUE(shows("本层入口:东南"));
    ClimbTowerController::m_cross_climb_jump_tos(1);
    ASSERT_TRUE(advanceUntilOn(CROSS_TOWER_FIRST_MAP_ID));
}

/// The floors stood on a grid where half their exits lay under trees or off the map, floor 1's correct one among them,
/// so that no climb went past the first floor.
TEST_F(ClimbTowerInWorld, EveryExitOfEveryFloorCanBeWalkedToFromItsHall) {
    for (int64_t floor = CROSS_TOWER_FIRST_MAP_ID; floor <= TOP; ++floor) {
        const MapGrid& grid = *MapGrid::ofMap(floor);
        PathFinder paths;
        paths.setMap(walkCellsOf(grid));
        const Cell hall = devserver::Maps::arrivalCell(floor);
        for (const auto& exit : gameconfig::crossClimbPoint())
            EXPECT_TRUE(paths.findPath(hall, {static_cast<int>(exit.x()), static_cast<int>(exit.y())}))
                << "floor " << floor << ", exit " << exit.dir();
    }
}

/// The route panel's walks led to the exit's cell on the floor they were bound for, which no road reached, so the role
/// never moved.
TEST_F(ClimbTowerInWorld, TheAutoClimbWalksFromExitToExitUpToTheTop) {
    openPanel(EventType::OPEN_CLOSE_CS_CLIMB_TOWER_VIEW);
    ASSERT_TRUE(advanceUntilOn(CROSS_TOWER_FIRST_MAP_ID));
    settle();
    const auto dismissNotices = [] {
        while (find("alert")) tap("confirm");
    };
    dismissNotices();

    // A wrong exit of the first floor, with no floor below, leads back into its hall.
    const Cell hall = devserver::Maps::arrivalCell(CROSS_TOWER_FIRST_MAP_ID);
    SkillModule::mapMove(CROSS_TOWER_FIRST_MAP_ID, 65, 16);  // the north exit; floor 1's correct one is south-east
    ASSERT_TRUE(advanceUntil([this, hall] { return domain<devserver::Maps>().cellOf(player()) != hall; }));
    ASSERT_TRUE(advanceUntil([this, hall] { return domain<devserver::Maps>().cellOf(player()) == hall; }, 90));
    EXPECT_EQ(gameGlobal().map.mapId, CROSS_TOWER_FIRST_MAP_ID);

    // Forty minutes on, the route is published, and the guide's auto-climb takes each floor's correct exit. The lucky
    // pet has come again meanwhile, and the climbers are told when it comes next (at 09:45).
    setClock("09:41");
    EXPECT_THAT(textOf("pig"), StartsWith("幸运宠:00:03:"));
    tap("正确路线");
    settle();
    EXPECT_EQ(textOf("dir1_1"), "-东南");
    EXPECT_NE(textOf("dir5_4"), "-?") << "the top's link refuses a walk while its exit is unknown";
    tap("自动登顶");
    ASSERT_TRUE(advanceUntilOn(60812, 90));
    ASSERT_TRUE(advanceUntilOn(TOP, 20 * 90)) << "the climb stopped on " << gameGlobal().map.mapId;
}

/// The arrival's notices told of a floor's reward and of the top's, and the bag had neither.
TEST_F(ClimbTowerInWorld, EachFloorGivesItsRewardOnceADayAndTheFirstAtTheTopTheirs) {
    constexpr int64_t FLOOR_REWARD = 21000610, TOP_REWARD = 20503049;
    const BagModel& bag = BagModel::getInstance();
    const int64_t had = bag.getAllGoodsBy410(FLOOR_REWARD), hadTop = bag.getAllGoodsBy410(TOP_REWARD);
    openPanel(EventType::OPEN_CLOSE_CS_CLIMB_TOWER_VIEW);
    ASSERT_TRUE(advanceUntilOn(CROSS_TOWER_FIRST_MAP_ID));
    settle();
    EXPECT_EQ(bag.getAllGoodsBy410(FLOOR_REWARD), had + 10);

    // Down from floor 2 and up again: floor 1 and floor 2 give nothing more.
    ClimbTowerController::m_cross_climb_jump_tos(4);
    ASSERT_TRUE(advanceUntilOn(60812));
    ClimbTowerController::m_cross_climb_jump_tos(1);
    ASSERT_TRUE(advanceUntilOn(CROSS_TOWER_FIRST_MAP_ID));
    ClimbTowerController::m_cross_climb_jump_tos(4);
    ASSERT_TRUE(advanceUntilOn(60812));
    settle();
    EXPECT_EQ(bag.getAllGoodsBy410(FLOOR_REWARD), had + 20);

    for (int floor = 2; floor < 20; ++floor) {
        ClimbTowerController::m_cross_climb_jump_tos((floor * 3) % 8 + 1);  // the local server's correct exit
        ASSERT_TRUE(advanceUntilOn(CROSS_TOWER_FIRST_MAP_ID + floor)) << "no way up from floor " << floor;
    }
    settle();
    EXPECT_EQ(bag.getAllGoodsBy410(FLOOR_REWARD), had + 200);
    EXPECT_EQ(bag.getAllGoodsBy410(TOP_REWARD), hadTop + 1);
    EXPECT_THAT(texts(), Contains(StartsWith("恭喜你是第1个到达顶层，奖励")));
}

TEST_F(ClimbTowerInWorld, AFullBagGetsTheFloorsAndTheTopsRewardsByMail) {
    constexpr int64_t ARMOUR = 1021003, FLOOR_REWARD = 21000610, TOP_REWARD = 20503049;
    while (devserver::Bag::container(player()).freeCells() > 0)
        ASSERT_TRUE(domain<devserver::Bag>().add(player(), ARMOUR));
    const int64_t had = devserver::Bag::count(player(), FLOOR_REWARD);
    openPanel(EventType::OPEN_CLOSE_CS_CLIMB_TOWER_VIEW);
    ASSERT_TRUE(advanceUntilOn(CROSS_TOWER_FIRST_MAP_ID));
    for (int floor = 1; floor < 20; ++floor) {
        ClimbTowerController::m_cross_climb_jump_tos((floor * 3) % 8 + 1);
        ASSERT_TRUE(advanceUntilOn(CROSS_TOWER_FIRST_MAP_ID + floor)) << "no way up from floor " << floor;
    }
    settle();

    EXPECT_EQ(devserver::Bag::count(player(), FLOOR_REWARD), had);
    const auto& letters = devserver::Letters::inbox(player()).letters();
    ASSERT_EQ(letters.size(), 21) << "one for each floor and one for the first place at the top";
    EXPECT_TRUE(std::ranges::all_of(letters, [](const auto& letter) { return letter.title() == "神塔奖励"; }));
    EXPECT_EQ(letters[0].goods(0).key(), TOP_REWARD) << "the last, first in the inbox";
    EXPECT_EQ(letters[1].goods(0).key(), FLOOR_REWARD);
    EXPECT_EQ(letters[1].goods(0).val(), 10);
}

/// The climbers' ranking held three stand-ins and the role, always in that order: a role at the top stood fourth, below
/// a climber on floor 9, and another role in the tower was not there at all.
TEST_F(ClimbTowerInWorld, TheClimbersAreEveryRoleInTheTowerRankedByTheirFloor) {
    devserver::Player& other = domain<devserver::Accounts>().create("other", {"对手", 2, SEX_FEMALE});
    domain<devserver::Roles>().setLevel(other, myRole().level());
    devserver::LocalPeer peer(server());
    peer.play(other);
    domain<devserver::Maps>().moveTo(other, CROSS_TOWER_FIRST_MAP_ID + 1);

    openPanel(EventType::OPEN_CLOSE_CS_CLIMB_TOWER_VIEW);
    ASSERT_TRUE(advanceUntilOn(CROSS_TOWER_FIRST_MAP_ID));
    for (int floor = 1; floor < 18; ++floor) {
        ClimbTowerController::m_cross_climb_jump_tos((floor * 3) % 8 + 1);  // the local server's correct exit
        ASSERT_TRUE(advanceUntilOn(CROSS_TOWER_FIRST_MAP_ID + floor)) << "no way up from floor " << floor;
    }
    settle();
    while (find("alert")) tap("confirm");
    openPanel(EventType::OPEN_CLOSE_CS_CLIMB_TOWER_VIEW, {.index = 2});
    settle();

    // Each climber's row: its place, its name and its floor.
    const Texts shown = texts(*PanelRegistry::find("CsClimbTowerView")->getNode());
    const auto rowOf = [&shown](const std::string& name) {
        const auto at = std::ranges::find(shown, name);
        return at == shown.end() || at == shown.begin() || shown.end() - at < 2 ? Texts{} : Texts(at - 1, at + 2);
    };
    EXPECT_EQ(rowOf("S1_" + myRole().role_name()), (Texts{"1", "S1_" + myRole().role_name(), "18"}))
        << text::join(shown, "|");
    EXPECT_EQ(rowOf("S2_霜刃"), (Texts{"2", "S2_霜刃", "17"}));
    EXPECT_EQ(rowOf("S1_对手"), (Texts{"5", "S1_对手", "2"}));
}

}  // namespace

}  // namespace climbTowerTest
