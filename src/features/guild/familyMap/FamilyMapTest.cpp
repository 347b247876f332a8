#include "base/Text.h"
#include "config/InstanceMaps.h"
#include "config/MapGrid.h"
#include "config/StrikingCells.h"
#include "config/Table.h"
#include "config/WorldConstants.h"
#include "config/derived/Combat.h"
#include "config/derived/Placements.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Followers.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Peers.h"
#include "devserver/domains/Roles.h"
#include "engine/Stage.h"
#include "features/guild/family/server/Guilds.h"
#include "features/guild/familyMap/FamilyMapController.h"
#include "features/guild/familyMap/FamilyMapModel.h"
#include "features/guild/familyMap/FamilyMapViews.h"
#include "features/mainScreen/MainUIHooks.h"
#include "features/quests/mission/tracker/TrackerRegistry.h"
#include "game/battle/Targeting.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/Grid.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/SceneModule.h"
#include "game/scene/SceneView.h"
#include "game/scene/SkillModule.h"
#include "game/scene/Travel.h"
#include "game/scene/elements/ElementHeadCharacterNode.h"
#include "game/scene/elements/MonsterElement.h"
#include "game/scene/elements/MyPlayer.h"
#include "game/scene/elements/NpcElement.h"
#include "game/util/Names.h"
#include "proto/broadcast.pb.h"
#include "proto/chat.pb.h"
#include "proto/family.send.h"
#include "proto/fight.pb.h"
#include "proto/gm.pb.h"
#include "proto/gm.send.h"
#include "proto/skill.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"
#include "support/DeviceZone.h"
#include "support/GuildMember.h"
#include "support/HeadTags.h"
#include "support/Sandbox.h"
#include "support/SecondPlayerTest.h"
#include "support/WorldTest.h"
#include "tables/family_yunsong.h"
#include "tables/mapClientVO.h"
#include "ui/controls/UIButton.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/text/HtmlUtil.h"

namespace familyMapTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

FamilyMapModel& model() {
    return FamilyMapModel::getInstance();
}

class FamilyMap : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        dataGlobal().myId = 1;
        gameGlobal().serverTime = 1'000'000;
    }
};

TEST_F(FamilyMap, TheTrackerCountsTodaysEscortsForAGuildThatIsOldEnough) {
    joinTestGuild(1, [](auto& role) {
        role.mutable_attr()->set_level(300);
        role.mutable_attr()->set_grade(2);
    });
    const auto escortLines = [] {
        Texts titles;
        for (const auto& line : trackerRegistry().activityEntries())
            if (HtmlUtil::plainText(line.followTitle).find("物资运送") != std::string::npos)
                titles.emplace_back(text::trim(HtmlUtil::plainText(line.followTitle)));
        return titles;
    };
    deliver<m_family_yabiao_info_toc>("remain_times: 2");
    EXPECT_THAT(escortLines(), IsEmpty()) << "the guild is not known yet";
    deliver<m_family_self_toc>("succ: true family_info { family_id: 900 level: 1 members { role_id: 1 title: 5 } }");
    EXPECT_THAT(escortLines(), ElementsAre("物资运送 1/3"));
    deliver<m_family_yabiao_info_toc>("remain_times: 0");
    EXPECT_THAT(escortLines(), IsEmpty()) << "no runs left";
    deliver<m_family_yabiao_info_toc>("remain_times: 3");
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_attr()->set_grade(1); });
    EXPECT_THAT(escortLines(), IsEmpty()) << "below the rebirth tier";
}

TEST_F(FamilyMap, ArrowsTurnTowardsTheNextPoint) {
    const struct {
        Vec2 to;
        int degrees;
    } cases[] = {{{10, 0}, 360}, {{10, 10}, 315}, {{10, -10}, 45}, {{0, -10}, 90}, {{-10, 0}, 180}, {{-10, 10}, 225}};
    for (const auto& c : cases) EXPECT_EQ(FamilyMapController::arrowRotation({0, 0}, c.to), c.degrees) << c.to.x;
}

TEST_F(FamilyMap, TheCountDownFirstPadsWithBlanksThenWithZeros) {
    EXPECT_EQ(FamilyMapYunSongTaskInfoView::firstTimeText(125), "剩余时间： 2： 5");
    EXPECT_EQ(FamilyMapYunSongTaskInfoView::tickTimeText(125), "剩余时间：02:05");
    EXPECT_EQ(FamilyMapYunSongTaskInfoView::tickTimeText(-1), "剩余时间：00:00");
}

TEST_F(FamilyMap, ARunningEscortShowsItsSidePanelAndAfterAHandInOffersTheNext) {
    EXPECT_FALSE(model().isInFamilyYunSongTask());
    deliver<m_family_yabiao_info_toc>(fmt::format("end_time: {} remain_times: 2", gameGlobal().serverTime + 125));
    frame();
    EXPECT_TRUE(callHook(mainUIHooks().isInFamilyYunSongTask));
    EXPECT_TRUE(shows("剩余时间： 2： 5"));
    advance(1.05);
    EXPECT_TRUE(shows("剩余时间：02:04")) << "then each second in its own form";
    EXPECT_TRUE(shows("请护送物资车到达指定地点"));
    deliver<m_family_yabiao_pos_toc>("tx: 12 ty: 30");
    frame();
    EXPECT_EQ(model().getMyCarPos().x, 12);

    openPanel(EventType::OPEN_CLOSE_FAMILYMAP_TASK_FINISH_VIEW);
    frame();
    tap("领取奖励");
    EXPECT_THAT(requests(), Contains("m_family_yabiao_do_tos op_type: 2"));
    deliver<m_family_yabiao_info_toc>("end_time: 0 remain_times: 0");
    frame();
    EXPECT_FALSE(shows("请护送物资车到达指定地点"));
    EXPECT_FALSE(shows("次物资，是否前往帮派地图？"));
    EXPECT_TRUE(model().getYunSongSucc());
    deliver<m_family_yabiao_info_toc>("end_time: 0 remain_times: 1");
    frame();
    EXPECT_TRUE(shows("今天还能运送1次物资，是否前往帮派地图？"));
    EXPECT_FALSE(model().getYunSongSucc());
}

TEST_F(FamilyMap, TheSidePanelGivesWayInsideACopyOfTheRolesOwnAndComesBackOutside) {
    // A guild team's demon hunt takes the escort along into its copy, whose panel stands where this one does.
    enterGame();
    const auto heardRecord = [this] {
        deliver<m_family_yabiao_info_toc>(fmt::format("end_time: {} remain_times: 2", gameGlobal().serverTime + 600));
        frame();
    };
    mapChangedTo(GUILD_MAP_ID);
    heardRecord();
    EXPECT_TRUE(shows("请护送物资车到达指定地点"));
    const struct {
        int64_t mapId;
        bool shown;
    } stops[] = {
        {DEMON_SLAYING_MAP_ID, false}, {GUILD_MAP_ID, true}, {DEMON_SLAYING_MAP_ID, false}, {MAIN_CITY_MAP_ID, true}};
    for (const auto& stop : stops) {
        mapChangedTo(stop.mapId);
        frame();
        EXPECT_EQ(shows("请护送物资车到达指定地点"), stop.shown) << "on arriving on " << stop.mapId;
        heardRecord();
        EXPECT_EQ(shows("请护送物资车到达指定地点"), stop.shown) << "made anew by a record heard on " << stop.mapId;
    }
}

TEST_F(FamilyMap, TheScreenKeepsTheSidePanelClearOfThePushes) {
    // The panel takes the place of the tracker, which it hides; the pushes beside the tracker rose over its lines.
    enterGame();
    deliver<m_family_yabiao_info_toc>(fmt::format("end_time: {} remain_times: 2", gameGlobal().serverTime + 125));
    deliver<m_family_yabiao_pos_toc>("tx: 12 ty: 30");
    advance(0.5);
    const Rect panel = find("请护送物资车到达指定地点")->getParent()->getWorldBox();
    const Texts kept = [] {
        Texts boxes;
        for (const Rect& box : ScreenRoom::getInstance().occupied())
            boxes.push_back(fmt::format("{:.0f},{:.0f} {:.0f}x{:.0f}", box.x, box.y, box.width, box.height));
        return boxes;
    }();
    EXPECT_THAT(kept,
                Contains(fmt::format("{:.0f},{:.0f} {:.0f}x{:.0f}", panel.x, panel.y, panel.width, panel.height)));
}

TEST_F(FamilyMap, TheSidePanelStandsAboveTheJoystickWithItsCartLineInReach) {
    // Its bottom edge lies 100 points below the middle of the screen, clear of the joystick in the corner beneath.
    enterGame();
    deliver<m_family_yabiao_info_toc>(fmt::format("end_time: {} remain_times: 2", gameGlobal().serverTime + 125));
    deliver<m_family_yabiao_pos_toc>("tx: 12 ty: 30");
    frame();
    Node* const panel = find("请护送物资车到达指定地点")->getParent();
    const Node* const joystick = find("joystick");
    ASSERT_NE(joystick, nullptr);
    EXPECT_FALSE(panel->getWorldBox().intersects(joystick->getWorldBox()));
    EXPECT_NEAR(panel->getWorldBox().y, LayerManager::uiLayer().getHeight() / 2 - 100, 1);
    model().setFollowYunSong(false);
    tap(GameUtil::getMapName(gameGlobal().map.mapId) + "  (12,30)");
    EXPECT_TRUE(model().isFollowYunSong()) << "the line follows the cart";
}

TEST_F(FamilyMap, TheGuildMapPanelTellsWhatTheTerritoryOffersOverMuchOfItsInset) {
    openPanel(EventType::OPEN_CLOSE_FAMILYMAP_VIEW);
    frame();
    const Rect inset = find("inset")->getWorldBox();
    const Rect content = find("content")->getWorldBox();
    EXPECT_TRUE(inset.contains(content));
    EXPECT_GT(content.height, inset.height / 3) << "a line or two leaves the window's inset mostly empty";
    for (const char* place : {"物资官", "东郊驿道"}) EXPECT_TRUE(shows(place)) << place;
}

TEST_F(FamilyMap, TheStartIsGreyedOnlyByARecordThatComesWhileTheTaskPanelIsOpen) {
    openPanel(EventType::OPEN_CLOSE_FAMILYMAP_TASK_VIEW);
    frame();
    EXPECT_TRUE(shows("50000钻石、20000帮派贡献"));
    EXPECT_FALSE(dynamic_cast<UIButton&>(*find("start")).isGrey());
    deliver<m_family_yabiao_info_toc>("end_time: 0 remain_times: 0");
    EXPECT_TRUE(dynamic_cast<UIButton&>(*find("start")).isGrey());
}

TEST_F(FamilyMap, TheHandInDoublesTheRewardInTheEventHoursOfTheServersClock) {
    config::substitute(gameconfig::family_yunsong, "cid,act_time\n1,\"18:15:00,19:00:00\"\n");
    const DeviceZone zone("UTC0");  // the server's 18:15 is the device's 10:15
    const int64_t noon = TEST_START_TIME;
    const struct {
        int64_t at;
        bool doubled;
    } cases[] = {{noon + 6 * 3600 + 899, false},
                 {noon + 6 * 3600 + 900, true},
                 {noon + 7 * 3600, true},
                 {noon + 7 * 3600 + 1, false},
                 {noon + 14 * 3600 + 900, false}};  // 18:15 on the device, the next day's 02:15 on the server
    for (const auto& each : cases) {
        gameGlobal().serverTime = each.at;
        openPanel(EventType::OPEN_CLOSE_FAMILYMAP_TASK_FINISH_VIEW);
        frame();
        EXPECT_EQ(shows("活动时间内奖励双倍"), each.doubled) << each.at - noon;
        closePanel(EventType::OPEN_CLOSE_FAMILYMAP_TASK_FINISH_VIEW);
        frame();
    }
}

/// The player leads a guild of level 1 at rebirth tier 2, with the diamonds and the contribution for an escort.
class FamilyMapInWorld : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        domain<devserver::Peers>().foundGuild(player());
        domain<devserver::Roles>().change(player(), [](auto& role) { role.mutable_attr()->set_grade(2); });
        domain<devserver::Roles>().addMoney(player(), MONEY_TYPE_GOLD, 50000);
        domain<devserver::Guilds>().addContribution(player(), 20000);
        settle();
    }
};

/// The escort's cart in the map the client shows, the role's own.
const MonsterElement* ownCart() {
    const int64_t cartType = gameconfig::family_yunsong().atRowNumber(1).biaoche_typeid();
    for (const auto& [id, monster] : ElementsManager::getAllMonsterCache())
        if (monster->mdata.typeid_ == cartType && monster->mdata.roleid == dataGlobal().myId) return monster;
    return nullptr;
}

TEST_F(FamilyMapInWorld, AnEscortRunsFromItsNpcToTheHandIn) {
    ASSERT_TRUE(advanceUntil([] { return model().getYunSongData().remain_times() == 3; }, 5));
    GameUtil::openNpcTalk(FamilyMapController::ESCORT_NPC_ID);
    settle();
    openPanel(EventType::OPEN_CLOSE_FAMILYMAP_TASK_VIEW);
    ASSERT_TRUE(advanceUntil([] { return shows("运  送"); }, 5));
    tap("运  送");
    ASSERT_TRUE(advanceUntil([] { return model().isInFamilyYunSongTask(); }, 5));
    EXPECT_EQ(model().getYunSongData().remain_times(), 2);
    EXPECT_EQ(myRole().family_contribute(), 0);
    ASSERT_TRUE(advanceUntil([] { return model().getMyCarPos().mapId != 0; }, 5));
    // The cart stands beside the role, out of reach of its fight, and the side panel names its cell.
    ASSERT_TRUE(ownCart());
    const Cell role = ElementsManager::getMyPlayer().gridPosition();
    EXPECT_GT(getGridDistance(ownCart()->gridPosition(), role), 0);
    EXPECT_LE(getGridDistance(ownCart()->gridPosition(), role), 2);
    const Cell cart = ownCart()->gridPosition();
    EXPECT_EQ(model().getMyCarPos().x, cart.x);
    EXPECT_EQ(model().getMyCarPos().y, cart.y);
    EXPECT_FALSE(ElementsManager::canAttack(*ownCart()));
    // In the main city the arrows lead along the route.
    ASSERT_EQ(gameGlobal().map.mapId, MAIN_CITY_MAP_ID);
    const auto arrows = [] {
        int count = 0;
        for (Node* child : SceneView::getInstance().map().getChildren()) count += child->getName() == "escortArrow";
        return count;
    };
    EXPECT_GT(arrows(), 1);
    // They point onwards, to the city's gate east, not back at the role: the way comes destination first.
    const Vec2 gate = gridToPixel_22({251, 82});
    int onwards = 0, back = 0;
    for (Node* child : SceneView::getInstance().map().getChildren()) {
        if (child->getName() != "escortArrow") continue;
        const int towardsGate = FamilyMapController::arrowRotation(child->getPosition(), gate);
        const int off = std::abs((static_cast<int>(child->getRotation()) - towardsGate + 540) % 360 - 180);
        ++(off < 90 ? onwards : back);
    }
    EXPECT_GT(onwards, back);

    // At the delivery point the cart is handed in, and the next escort is offered.
    domain<devserver::Maps>().moveTo(player(), ESCORT_DELIVERY_MAP_ID);
    settle();
    ASSERT_TRUE(advanceUntil([] { return ownCart() != nullptr; }, 5)) << "the cart comes along to the next map";
    openPanel(EventType::OPEN_CLOSE_FAMILYMAP_TASK_FINISH_VIEW);
    ASSERT_TRUE(advanceUntil([] { return shows("领取奖励"); }, 5));
    tap("claim");
    ASSERT_TRUE(advanceUntil([] { return !model().isInFamilyYunSongTask(); }, 5));
    EXPECT_EQ(arrows(), 0);
    EXPECT_TRUE(advanceUntil([] { return ownCart() == nullptr; }, 5)) << "a cart handed in leaves the road";
    EXPECT_TRUE(advanceUntil([] { return shows("今天还能运送2次物资，是否前往帮派地图？"); }, 5));
}

// The tracker went on counting yesterday's escorts once the day had turned: nothing told it of the new day's runs.
TEST_F(FamilyMapInWorld, TheTurnOfTheDayGivesTheTrackerTheDaysEscortsAgain) {
    ASSERT_TRUE(advanceUntil([] { return model().getYunSongData().remain_times() == 3; }, 5));
    ++player().daily("family.escort.runs");  // one handed in today
    send::m_family_yabiao_info_tos();
    ASSERT_TRUE(advanceUntil([] { return model().getYunSongData().remain_times() == 2; }, 5));
    const int tomorrow = server().calendar().serverDay() + 1;
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "day " + std::to_string(tomorrow)), "");
    EXPECT_TRUE(advanceUntil([] { return model().getYunSongData().remain_times() == 3; }, 5));
}

TEST_F(FamilyMapInWorld, AStartThatTheServerRefusesSaysWhyAndPutsNoCartOnTheRoad) {
    // The escort's messages carry no error: the refusal comes as a tip of its own, which must show.
    domain<devserver::Guilds>().addContribution(player(), -1);
    ASSERT_TRUE(advanceUntil([] { return model().getYunSongData().remain_times() == 3; }, 5));
    openPanel(EventType::OPEN_CLOSE_FAMILYMAP_TASK_VIEW);
    ASSERT_TRUE(advanceUntil([] { return shows("运  送"); }, 5));
    tap("运  送");
    EXPECT_TRUE(advanceUntil([] { return !toasts().empty() && toasts().back() == "帮派贡献不足"; }, 5));
    EXPECT_FALSE(model().isInFamilyYunSongTask());
    EXPECT_EQ(model().getYunSongData().remain_times(), 3);
    EXPECT_EQ(ownCart(), nullptr);
}

TEST_F(FamilyMapInWorld, AWalkByHandEndsTheFollowingOfTheCartUntilItsLineIsTapped) {
    ASSERT_TRUE(advanceUntil([] { return model().getYunSongData().remain_times() == 3; }, 5));
    openPanel(EventType::OPEN_CLOSE_FAMILYMAP_TASK_VIEW);
    ASSERT_TRUE(advanceUntil([] { return shows("运  送"); }, 5));
    tap("运  送");
    ASSERT_TRUE(advanceUntil([] { return model().getMyCarPos().mapId != 0; }, 5));
    ASSERT_TRUE(model().isFollowYunSong());

    // A tap on the ground a few cells away takes the role over: it walks there, and the side panel offers to follow
    // again.
    const Cell start = ElementsManager::getMyPlayer().gridPosition();
    std::optional<Cell> aside;
    for (const Cell cell : {Cell{start.x + 5, start.y}, Cell{start.x - 5, start.y}, Cell{start.x, start.y + 5}})
        if (!aside && SceneView::getInstance().findWay(start, cell)) aside = cell;
    ASSERT_TRUE(aside);
    const Cell goal = *aside;
    const Vec2 point = SceneView::getInstance().map().convertToWorldSpace(gridToPixel_22(goal));
    Stage::getInstance().touchDown(point);
    Stage::getInstance().touchUp(point);
    ASSERT_TRUE(advanceUntil([&goal] { return ElementsManager::getMyPlayer().gridPosition() == goal; }, 10));
    ASSERT_TRUE(advanceUntil([] { return shows("点击跟随"); }, 5));
    EXPECT_FALSE(model().isFollowYunSong()) << "the player has taken the role over from the cart";
    // Close to it, where the crowd leaves room (the local server's followers wait within three cells).
    EXPECT_TRUE(advanceUntil([&goal] { return ownCart() && getGridDistance(ownCart()->gridPosition(), goal) <= 3; }, 5))
        << "the cart has come after the role";

    const EscortCartPos& cart = model().getMyCarPos();
    tap(GameUtil::getMapName(cart.mapId) + fmt::format("  ({},{})", cart.x, cart.y));
    EXPECT_TRUE(model().isFollowYunSong()) << "the cart line takes up the following again";
    advance(1.1);
    EXPECT_FALSE(shows("点击跟随")) << "the finger that asked for it goes with it";
}

// The local server's cart was placed beside the role as it entered a map, but the same placing for a cart left behind
// on its map had been moved away: a transfer across the map called nothing, and the server's handler failed.
TEST_F(FamilyMapInWorld, ATransferAcrossTheMapBringsTheCartAlongBesideTheRole) {
    ASSERT_TRUE(advanceUntil([] { return model().getYunSongData().remain_times() == 3; }, 5));
    openPanel(EventType::OPEN_CLOSE_FAMILYMAP_TASK_VIEW);
    ASSERT_TRUE(advanceUntil([] { return shows("运  送"); }, 5));
    tap("运  送");
    ASSERT_TRUE(advanceUntil([] { return ownCart() != nullptr; }, 5));

    const Cell start = ElementsManager::getMyPlayer().gridPosition();
    const auto far = MapGrid::ofMap(MAIN_CITY_MAP_ID)->nearestWalkable({start.x + 40, start.y});
    ASSERT_TRUE(far);
    SceneModule::startTransfer(MAIN_CITY_MAP_ID, far->x, far->y);
    ASSERT_TRUE(
        advanceUntil([&] { return getGridDistance(ElementsManager::getMyPlayer().gridPosition(), *far) <= 1; }, 5));
    EXPECT_TRUE(advanceUntil(
        [] {
            return ownCart() &&
                   getGridDistance(ownCart()->gridPosition(), ElementsManager::getMyPlayer().gridPosition()) <= 3;
        },
        5))
        << "the cart is placed beside the role again";
}

TEST_F(FamilyMapInWorld, FollowingTheCartThatWaitsBesideTheRoleLeadsNowhere) {
    ASSERT_TRUE(advanceUntil([] { return model().getYunSongData().remain_times() == 3; }, 5));
    openPanel(EventType::OPEN_CLOSE_FAMILYMAP_TASK_VIEW);
    ASSERT_TRUE(advanceUntil([] { return shows("运  送"); }, 5));
    tap("运  送");
    ASSERT_TRUE(advanceUntil([] { return model().getMyCarPos().mapId != 0; }, 5));
    const Cell start = ElementsManager::getMyPlayer().gridPosition();
    // The side panel walks the role to its cart every few seconds; the cart, which follows the role, waits for it
    // there rather than stepping aside for the role to follow again, round after round across the map.
    advance(15);
    ASSERT_TRUE(model().isFollowYunSong());
    EXPECT_LE(getGridDistance(ElementsManager::getMyPlayer().gridPosition(), start), devserver::Followers::KEEPS_CLOSE);
    ASSERT_TRUE(ownCart());
    EXPECT_LE(getGridDistance(ownCart()->gridPosition(), start), devserver::Followers::KEEPS_CLOSE);
}

// On the guild map the cart stands at its row's place, and the role that follows it walks up beside it, two cells
// aside, each with its name over its own figure. It walked onto the cart's own cell, where the cart waited, and the
// cart's name lay over the role's figure; one that the player walks onto it by hand steps aside.
TEST_F(FamilyMapInWorld, OnTheGuildMapTheRoleFollowsItsCartToStandBesideItWithEachNameOverItsOwnFigure) {
    domain<devserver::Maps>().moveTo(player(), GUILD_MAP_ID);
    settle();
    ASSERT_TRUE(advanceUntil([] { return gameGlobal().map.mapId == GUILD_MAP_ID; }, 5));
    ASSERT_TRUE(advanceUntil([] { return model().getYunSongData().remain_times() == 3; }, 5));
    openPanel(EventType::OPEN_CLOSE_FAMILYMAP_TASK_VIEW);
    ASSERT_TRUE(advanceUntil([] { return shows("运  送"); }, 5));
    tap("运  送");
    ASSERT_TRUE(advanceUntil([] { return ownCart() != nullptr; }, 5));
    const auto place = gameconfig::family_yunsong().atRowNumber(1).summon_pos();
    EXPECT_EQ(ownCart()->gridPosition(), toCell(place.x, place.y)) << "at its row's place";
    const auto standApart = [](const char* when) {
        const Cell role = ElementsManager::getMyPlayer().gridPosition(), cart = ownCart()->gridPosition();
        EXPECT_FALSE(standsTooClose(role, cart))
            << when << ": role " << role.x << "," << role.y << ", cart " << cart.x << "," << cart.y;
        EXPECT_LE(getGridDistance(role, cart), devserver::Followers::KEEPS_CLOSE) << when;
        const Rect cartsName = headTagOf(*ownCart()), rolesName = headTagOf(ElementsManager::getMyPlayer());
        ASSERT_FALSE(cartsName.empty()) << when;
        EXPECT_FALSE(cartsName.intersects(rolesName)) << when;
        EXPECT_FALSE(cartsName.intersects(ElementsManager::getMyPlayer().getWorldBox())) << when;
        EXPECT_NEAR(cartsName.center().x, ownCart()->convertToWorldSpace({}).x, 1) << when << ": over its figure";
    };
    advance(12);
    ASSERT_TRUE(model().isFollowYunSong());
    standApart("followed");

    // Walked by hand onto the cart's cell, the role finds the cart stepping aside.
    const Cell cart = ownCart()->gridPosition();
    ElementsManager::getMyPlayer().runToPoint(cart);
    ASSERT_TRUE(advanceUntil([&cart] { return ElementsManager::getMyPlayer().gridPosition() == cart; }, 10));
    ASSERT_TRUE(advanceUntil([&cart] { return ownCart() && ownCart()->gridPosition() != cart; }, 5));
    advance(2);
    standApart("walked onto");
}

TEST_F(FamilyMapInWorld, ATapOnTheEscortsNpcWalksToItsSideNotToStandInFrontOfHim) {
    openPanel(EventType::OPEN_CLOSE_FAMILYMAP_VIEW);
    tap("立即前往");
    ASSERT_TRUE(advanceUntilOn(GUILD_MAP_ID, 5));
    settle();

    // The role arrives south of the officer; the tap lands on his chest, where a player aims.
    const NpcElement* npc = ElementsManager::getNpcByKey(FamilyMapController::ESCORT_NPC_ID);
    ASSERT_TRUE(npc);
    const Vec2 point = npc->getParent()->convertToWorldSpace(npc->getPosition() + Vec2(0, npc->bodyBox().top() / 2));
    Stage::getInstance().touchDown(point);
    Stage::getInstance().touchUp(point);
    ASSERT_TRUE(advanceUntil([] { return shows("运  送"); }, 10));
    ASSERT_TRUE(advanceUntil([] { return !ElementsManager::getMyPlayer().isUnderWay(); }, 5));

    const MyPlayer& me = ElementsManager::getMyPlayer();
    const Cell own = me.gridPosition(), place = npc->mdata.pos;
    EXPECT_LE(getGridDistance(own, place), SkillModule::TALKING_DISTANCE);
    EXPECT_GE(std::abs(own.x - place.x), SkillModule::TALKING_DISTANCE)
        << own.x << "," << own.y << ": the role stands in front of the officer, over his figure";
}

TEST_F(FamilyMapInWorld, TheGuildMapIsLeftByTheMainScreensButtonWithTheInstancesQuestion) {
    openPanel(EventType::OPEN_CLOSE_FAMILYMAP_VIEW);
    tap("立即前往");
    ASSERT_TRUE(advanceUntilOn(GUILD_MAP_ID, 5));
    settle();
    // The territory is a shared instance: the main screen offers its leave button, which asks as every instance's does.
    tap("leaveBtn");
    settle();
    EXPECT_TRUE(shows("你确定要离开副本么?"));
    tap("confirm");
    ASSERT_TRUE(advanceUntilOff(GUILD_MAP_ID, 10));
}

TEST_F(FamilyMapInWorld, OnArrivalTheNpcsNamesStandOnTheScreenClearOfTheMainScreensButtons) {
    openPanel(EventType::OPEN_CLOSE_FAMILYMAP_VIEW);
    tap("立即前往");
    ASSERT_TRUE(advanceUntilOn(GUILD_MAP_ID, 5));
    settle();

    // The guild's NPCs stand north of the arrival cell: their names must be neither above the window's edge nor
    // under the role's portrait and the buttons, where a player would take them for missing.
    const Rect screen = Stage::getInstance().getVisibleRect();
    const Node& scene = *SceneView::getInstance().map().getParent();
    const auto& placements = gameconfig::elementmapallnpc()[GUILD_MAP_ID];
    ASSERT_FALSE(placements.empty());
    for (const auto& placement : placements) {
        const NpcElement* npc = ElementsManager::getNpcByKey(placement.id());
        ASSERT_TRUE(npc && npc->headCharacterNode && npc->headCharacterNode->nameLabel) << placement.id();
        const Label& name = *npc->headCharacterNode->nameLabel;
        ASSERT_TRUE(name.isVisible() && npc->headCharacterNode->isVisible()) << name.getString();
        const Rect box = name.getWorldBox();
        EXPECT_TRUE(screen.contains(box)) << name.getString() << " lies beyond the window's edge";
        for (const Vec2 point : {box.origin(), box.center(), Vec2(box.right(), box.top())}) {
            const auto targets = Stage::getInstance().getTouchTargets(point);
            EXPECT_TRUE(targets.empty() || targets.front()->isWithin(scene))
                << name.getString() << " lies under " << targets.front()->getName();
        }
    }
}

/// Two guilds on the escort's road: the veteran leads one, 路人甲 another, whom the test plays by his socket; he has
/// what an escort costs. Both stand on the road's last map, which is no safe zone.
class FamilyMapRobbery : public SecondPlayerTest {
protected:
    void SetUp() override {
        SecondPlayerTest::SetUp();
        send::m_gm_command_tos("guild");
        createOther();
        domain<devserver::Roles>().setLevel(*other_, 300);
        domain<devserver::Roles>().change(*other_, [](auto& role) { role.mutable_attr()->set_grade(2); });
        joinOther();
        peerSends<m_gm_command_tos>(R"(command: "guild")");
        ASSERT_TRUE(awaitPeer<m_gm_command_toc>().succ());
        domain<devserver::Roles>().addMoney(*other_, MONEY_TYPE_GOLD, 50000);
        domain<devserver::Guilds>().addContribution(*other_, 20000);
        ASSERT_TRUE(advanceUntil([] { return myRole().family_id() != 0; }, 5));
        const MapGrid& road = *MapGrid::ofMap(ESCORT_DELIVERY_MAP_ID);
        const Cell landing{static_cast<int>(gameconfig::mapClientVO().at(ESCORT_DELIVERY_MAP_ID).liveMapX()),
                           static_cast<int>(gameconfig::mapClientVO().at(ESCORT_DELIVERY_MAP_ID).liveMapY())};
        std::optional<Cell> open;
        // Clear of it for some cells around, where the cart stands beside its escort and the robber beside it.
        const auto isOpen = [&road](Cell cell) {
            for (int dx = -4; dx <= 8; ++dx)
                for (int dy = -2; dy <= 2; ++dy)
                    if (road.isSafe({cell.x + dx, cell.y + dy})) return false;
            return road.isWalkable(cell) && road.isWalkable({cell.x + 3, cell.y});
        };
        for (int dx = 0; dx < 80 && !open; ++dx)
            if (const Cell cell{landing.x + dx, landing.y}; isOpen(cell)) open = cell;
        ASSERT_TRUE(open) << "a cell of the road outside its safe area";
        domain<devserver::Maps>().moveTo(*other_, ESCORT_DELIVERY_MAP_ID, *open);
        domain<devserver::Maps>().moveTo(player(), ESCORT_DELIVERY_MAP_ID, Cell{open->x + 3, open->y});
        ASSERT_TRUE(advanceUntilOn(ESCORT_DELIVERY_MAP_ID));
        settle();
    }

    /// What the role has of that type in its bag, by the server's count.
    static int64_t inBag(devserver::Player& role, const config::Item& item) {
        return devserver::Bag::count(role, item.typeid_);
    }
};

/// The cart of that role's escort in the map the client shows.
const MonsterElement* cartOf(const std::string& escort) {
    const int64_t cartType = gameconfig::family_yunsong().atRowNumber(1).biaoche_typeid();
    for (const auto& [id, monster] : ElementsManager::getAllMonsterCache())
        if (monster->mdata.typeid_ == cartType && monster->mdata.owner_name == escort && !monster->isDead)
            return monster;
    return nullptr;
}

// Nobody could fight a cart: it was its escort's to everybody, and the server let no blow at it land.
TEST_F(FamilyMapRobbery, ARoleOfAnotherGuildRobsTheCartAndIsPaidWhileTheEscortLosesItsRun) {
    const auto row = gameconfig::family_yunsong().atRowNumber(1);
    const int64_t lossBefore = inBag(*other_, row.loss_item()), destroyBefore = inBag(player(), row.destroy());
    settle();
    peer_->take<m_family_yabiao_info_toc>();
    peerSends<m_family_yabiao_do_tos>("op_type: 1");
    ASSERT_GT(awaitPeer<m_family_yabiao_info_toc>().end_time(), 0);
    ASSERT_TRUE(advanceUntil([this] { return cartOf(other_->name) != nullptr; }, 5));

    // To the veteran, of another guild, the cart is prey, which his tap sets about.
    const MonsterElement& cart = *cartOf(other_->name);
    EXPECT_TRUE(ElementsManager::canAttack(cart));
    peer_->take<m_chat_in_channel_toc>();
    peer_->take<m_broadcast_show_off_toc>();
    sceneHooks().elementPicked.emit(const_cast<MonsterElement&>(cart));
    ASSERT_TRUE(advanceUntil([this] { return cartOf(other_->name) == nullptr; }, 60)) << "the cart falls";

    // The escort's run ends with what is left of its reward, and he hears who took his cart.
    const auto ended = peerHears<m_family_yabiao_info_toc>();
    ASSERT_FALSE(ended.empty());
    EXPECT_LE(ended.back().end_time(), 0);
    EXPECT_EQ(ended.back().remain_times(), row.time() - 1);
    bool told = false;
    for (const auto& tip : peerHears<m_chat_in_channel_toc>())
        told |= tip.reason() == "你的物资车被" + player().name + "劫走了";
    EXPECT_TRUE(told);
    EXPECT_EQ(inBag(*other_, row.loss_item()), lossBefore + row.loss_item().num);
    // The robber is paid for the cart, and the whole world reads of it.
    EXPECT_EQ(inBag(player(), row.destroy()), destroyBefore + row.destroy().num);
    EXPECT_TRUE(advanceUntil([] { return testing::Value(toasts(), Contains("劫镖成功")); }, 5));
    EXPECT_EQ(awaitPeer<m_broadcast_show_off_toc>().template_(), row.showoff());
    EXPECT_TRUE(advanceUntil(
        [this] { return shows("[" + player().name + "]劫走了[" + other_->name + "]护送的帮派物资车！"); }, 5));
}

// The escort is the client under test; 路人甲, of another guild, strikes his cart until it falls.
TEST_F(FamilyMapRobbery, TheEscortWhoseCartIsRobbedLosesTheSidePanelAndReadsWhoRobbedIt) {
    ASSERT_TRUE(advanceUntil([] { return model().getYunSongData().remain_times() == 3; }, 5));
    domain<devserver::Roles>().change(player(), [](auto& role) { role.mutable_attr()->set_grade(2); });
    domain<devserver::Roles>().addMoney(player(), MONEY_TYPE_GOLD, 50000);
    domain<devserver::Guilds>().addContribution(player(), 20000);
    send::m_family_yabiao_do_tos(1);
    ASSERT_TRUE(advanceUntil([] { return model().isInFamilyYunSongTask(); }, 5));
    ASSERT_TRUE(advanceUntil([this] { return cartOf(player().name) != nullptr; }, 5));
    EXPECT_FALSE(ElementsManager::canAttack(*cartOf(player().name))) << "his own cart is no prey to him";

    devserver::MapCopy* copy = domain<devserver::Maps>().copyOf(player());
    ASSERT_TRUE(copy);
    const p_map_monster* cart = nullptr;
    for (const auto& [id, monster] : copy->monsters)
        if (monster.roleid() == player().id) cart = &monster;
    ASSERT_TRUE(cart);
    domain<devserver::Maps>().place(*other_, devserver::Followers::beside(*copy, devserver::cellOf(cart->pos())));
    int64_t sid = 0;
    const m_skill_list_toc skills = awaitPeer<m_skill_list_toc>();
    for (const auto& skill : skills.skills())
        if (const auto vo = gameconfig::skillVO().find(skill.sid());
            vo && vo->target_type() != gameconfig::SKILL_ON_CASTER)
            sid = skill.sid();
    ASSERT_NE(sid, 0);
    m_fight_attack_tos blow;
    blow.set_sid(sid);
    blow.mutable_target()->set_type(devserver::ACTOR_MONSTER);
    blow.mutable_target()->set_id(cart->monsterid());
    ASSERT_TRUE(advanceUntil(
        [&] {
            peer_->send(blow);
            return !model().isInFamilyYunSongTask();
        },
        60))
        << "the cart falls and the run ends";
    EXPECT_TRUE(advanceUntil([] { return !shows("请护送物资车到达指定地点"); }, 5)) << "the side panel goes";
    EXPECT_TRUE(advanceUntil(
        [this] { return testing::Value(toasts(), Contains("你的物资车被" + other_->name + "劫走了")); }, 5));
    EXPECT_TRUE(advanceUntil(
        [this] { return shows("[" + other_->name + "]劫走了[" + player().name + "]护送的帮派物资车！"); }, 5));
}

}  // namespace

}  // namespace familyMapTest
