#include <algorithm>
#include <vector>

#include <gmock/gmock.h>

#include "config/WorldConstants.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Quests.h"
#include "devserver/domains/Roles.h"
#include "engine/Stage.h"
#include "features/instances/dungeon/DungeonController.h"
#include "features/quests/collect/CollectController.h"
#include "features/quests/mission/MissionController.h"
#include "features/quests/mission/MissionModel.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/SceneView.h"
#include "game/scene/Travel.h"
#include "proto/drop.send.h"
#include "proto/mission.send.h"
#include "proto/monster.pb.h"
#include "runtime/screen/PanelManager.h"
#include "runtime/screen/VisibleRect.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "support/WorldTest.h"
#include "ui/layout/ScreenRoom.h"

namespace questingTest {

using namespace MissionConstant;
using testing::Contains;

namespace {

/// Quests played for real against the local server.
class Questing : public WorldTest {
protected:
    void SetUp() override {}

    /// A role that has not fought yet stands in the city, before a quest of the main line.
    void startBefore(int64_t missionId, int level, int category = 1) {
        const auto prepare = [missionId](devserver::Server& server, devserver::Player& role) {
            server.domain<devserver::Quests>().skipTo(role, missionId);
            devserver::Roles::of(role).mutable_pos()->set_map_id(MAIN_CITY_MAP_ID);
            *devserver::Roles::of(role).mutable_pos()->mutable_pos() = devserver::posOf({83, 63});
        };
        enterWorld({.veteran = false, .level = level, .category = category, .prepare = prepare});
    }

    static int64_t mainId() {
        const MissionPtr main = missionModel().getMainMission();
        return main ? main->id : 0;
    }

    /// Lets the main line run by itself until it offers that quest.
    static testing::AssertionResult playsOnTo(int64_t goal) {
        constexpr double PATIENCE = 180;
        for (int64_t current = mainId(); current != goal; current = mainId()) {
            if (advanceUntil([current] { return mainId() != current; }, PATIENCE)) continue;
            const Cell cell = ElementsManager::getMyPlayer().gridPosition();
            return testing::AssertionFailure()
                   << "stuck in quest " << current << " at level " << myRole().level() << " on map "
                   << gameGlobal().map.mapId << " at " << cell.x << "," << cell.y << (myRole().isDead() ? ", dead" : "")
                   << ": " << testing::PrintToString(texts());
        }
        return testing::AssertionSuccess();
    }
};

class MainLine : public Questing, public testing::WithParamInterface<int> {};

TEST_P(MainLine, RunsFromTheCityToItsLastQuestWithAFewTaps) {
    startBefore(10000101, 100, GetParam());
    tap("trackerTitle");
    ASSERT_TRUE(playsOnTo(FIRST_BOUNTY_MISSION_ID));

    ASSERT_TRUE(advanceUntil([] { return find("acceptBtn"); }, 60));
    tap("acceptBtn");
    ASSERT_TRUE(advanceUntil([] { return missionModel().getMainMission()->status() == STATUS_FINISH; }, 120));
    advance(6);  // the count-down to the teleport back
    if (!find("点击跳过")) tap("trackerTitle");
    ASSERT_TRUE(playsOnTo(MAP_GUIDE_MISSION_ID));
    EXPECT_GE(myRole().level(), 150);
}

INSTANTIATE_TEST_SUITE_P(EveryClass, MainLine, testing::Values(1, 2, 3));

TEST_F(Questing, ABountyIsRaisedBoughtAndPaidThreefold) {
    enterWorld();
    const MissionPtr bounty = missionModel().getCurrStarMission();
    ASSERT_TRUE(bounty);
    send::m_mission_star_tos(bounty->id);
    settle();
    EXPECT_THAT(toasts(), Contains("刷新成功，当前任务为10星"));
    EXPECT_EQ(bounty->rewardData.expReward, 200000);

    const int64_t boundDiamonds = myRole().gold_bind();
    for (const int option : {MISSION_OPTION_ONE_KEY_STAR, MISSION_OPTION_MULTI_REWARD}) {
        MissionController::sendMissionDo(bounty->id, option);
        settle();
    }
    EXPECT_EQ(myRole().gold_bind(), boundDiamonds + 3000);
    EXPECT_EQ(gameGlobal().map.mapId, MAIN_CITY_MAP_ID);
    const MissionPtr next = missionModel().getCurrStarMission();
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->succTimes == 1 && next->status() == STATUS_ACCEPT);
}

TEST_F(Questing, Level100EndsTheStayInThePracticeInstance) {
    startBefore(80000102, 99);
    MissionController::sendMissionDo(80000102);
    DungeonController::requestEnterFB(NEW_FB_ID);
    ASSERT_TRUE(advanceUntilOn(NEW_FB_ID));
    domain<devserver::Roles>().setLevel(player(), 100);
    ASSERT_TRUE(advanceUntilOn(MAIN_CITY_MAP_ID, 1));
    EXPECT_EQ(missionModel().getMainMission()->status(), STATUS_FINISH);
}

// A role that comes out of the practice instance short of level 100, by a new login, is offered its quest again, so a
// tap on the tracker's line leads it back: to the greeter, whose dialog offers the quest, and into the instance.
TEST_F(Questing, ARoleThatLeftThePracticeInstanceEarlyIsLedBackByTheTracker) {
    startBefore(80000102, 1);
    MissionController::sendMissionDo(80000102);
    ASSERT_TRUE(advanceUntilOn(NEW_FB_ID, 10));
    SceneView::getInstance().preEnterMap(MAIN_CITY_MAP_ID, 83, 63);
    ASSERT_TRUE(advanceUntilOn(MAIN_CITY_MAP_ID, 5));
    ASSERT_LT(myRole().level(), 100);
    settle();
    EXPECT_EQ(missionModel().getMainMission()->status(), STATUS_ACCEPT);

    tap("trackerTitle");
    ASSERT_TRUE(advanceUntil([] { return find("点击跳过"); }, 30)) << "the greeter's dialog of the quest";
    tap("点击跳过");
    EXPECT_TRUE(advanceUntilOn(NEW_FB_ID, 10));
    EXPECT_EQ(missionModel().getMainMission()->status(), STATUS_INDO);
}

// The quests' walk goes on while the player opens the bag, and on arrival the NPC's dialog comes to the front: the bag
// closes, as the panels left behind close on arriving on another map. The dialog used to open over the bag, which
// stayed open under it through every dialog and walk that followed.
TEST_F(Questing, AWalkThatArrivesWhileTheBagIsOpenBringsTheDialogToTheFront) {
    startBefore(10000101, 100);
    const auto walking = [] { return ElementsManager::getMyPlayer().isUnderWay(); };
    tap("trackerTitle");
    advance(0.3);
    ASSERT_TRUE(walking()) << "to the city's lord";
    tap("bagBtn");
    advance(0.5);
    ASSERT_TRUE(isOpen("BagView"));
    EXPECT_TRUE(walking()) << "the walk goes on";

    ASSERT_TRUE(advanceUntil([] { return find("点击跳过"); }, 60)) << "the lord's dialog";
    EXPECT_FALSE(isOpen("BagView"));
    EXPECT_FALSE(PanelManager::hasView());
}

// The smith's talk offers the quest that sends the role on to the west gate. However the player ends it, by its hint,
// by a tap on the dimmed scene beside the box or by letting it go on by itself, the walk to the guard follows, on a
// screen of 960 x 640 as on the others.
enum class TalkEnd { Hint, TapOnTheScene, Waiting };
class EndedTalk : public Questing, public testing::WithParamInterface<TalkEnd> {};

TEST_P(EndedTalk, LeadsOnToTheNextNpc) {
    Stage::getInstance().setPixelSize(960, 640);
    startBefore(10000102, 100);
    tap("trackerTitle");
    ASSERT_TRUE(advanceUntil([] { return find("点击跳过") && find("铁匠老石"); }, 30)) << "the smith's talk";
    if (GetParam() == TalkEnd::Hint) tap("点击跳过");
    if (GetParam() == TalkEnd::TapOnTheScene) {
        const Vec2 point{VisibleRect::size().width * 0.3f, VisibleRect::size().height * 0.5f};
        Stage::getInstance().touchDown(point);
        Stage::getInstance().touchUp(point);
    }
    const double untilClosed = GetParam() == TalkEnd::Waiting ? 6 : 0.5;
    ASSERT_TRUE(advanceUntil([] { return !find("点击跳过"); }, untilClosed)) << "the smith's talk closed";
    EXPECT_TRUE(advanceUntil([] { return find("点击跳过") && find("西门守卫"); }, 30))
        << "the guard's talk: " << testing::PrintToString(texts());
}

INSTANTIATE_TEST_SUITE_P(EveryWay, EndedTalk, testing::Values(TalkEnd::Hint, TalkEnd::TapOnTheScene, TalkEnd::Waiting));

// The ground's record names only the type: a bound reward that fell there once came into the bag free to trade, and
// anybody could pick it up.
TEST_F(Questing, ARewardThatFindsNoRoomFallsToTheGroundAsBoundAsItWasAndForTheRoleAlone) {
    startBefore(10000101, 100);
    constexpr int64_t RING = 1071003, HELMET = 1061003, BOOTS = 1051003;  // the rewards are bound
    int64_t rings = 0;
    while (domain<devserver::Bag>().add(player(), RING)) ++rings;
    for (int step = 0; step < 2; ++step) MissionController::sendMissionDo(10000101);
    settle();
    EXPECT_EQ(mainId(), 10000102);
    EXPECT_EQ(ElementsManager::getAllDrops().size(), 2u);

    const devserver::MapCopy* copy = domain<devserver::Maps>().copyOf(player());
    ASSERT_NE(copy, nullptr);
    std::vector<int64_t> dropped;
    for (const auto& [id, drop] : copy->drops) {
        EXPECT_THAT(drop.roles(), testing::ElementsAre(player().id));
        dropped.push_back(id);
    }
    ASSERT_TRUE(domain<devserver::Bag>().remove(player(), RING, rings));
    for (const int64_t id : dropped) send::m_map_dropthing_pick_tos(id);
    settle();
    for (const int64_t typeId : {HELMET, BOOTS}) {
        const auto& goods = devserver::Bag::container(player()).goods();
        const auto found = std::ranges::find(goods, typeId, &moxproto::p_goods::typeid_);
        ASSERT_NE(found, goods.end()) << typeId;
        EXPECT_TRUE(found->bind()) << typeId;
    }
}

class Gathering : public Questing {
protected:
    static constexpr int64_t HERB = 10020101;

    void SetUp() override {
        enterWorld();
        GameUtil::findMonsterAndTouch(HERB);
        ASSERT_TRUE(advanceUntil([] { return !panels().empty(); }, 90));
        requests();
    }
};

TEST_F(Gathering, OneAtATimeEvenWhenTheBarIsClearedAway) {
    CollectController::send_Collect(HERB);
    advance(0.5);
    EXPECT_TRUE(sent<moxproto::m_monster_touch_tos>().empty());
    PanelManager::clearView();
    ASSERT_TRUE(advanceUntil([] { return !dataGlobal().collect_lock; }, 2));
    EXPECT_THAT(toasts(), Contains("恭喜你获得止血草x1"));

    CollectController::send_Collect(1);
    EXPECT_THAT(toasts(), Contains("采集物没有刷新"));
}

// A gathering that starts while the chat panel is open (the quests gather by themselves) has its bar drawn over the
// panel: it stands aside, in sight, rather than over the lines being read.
TEST_F(Gathering, TheBarStandsClearOfTheChatPanelThatItWouldCover) {
    openPanel(EventType::OPEN_CLOSE_CHAT_VIEW);
    settle();
    deliver<moxproto::m_monster_touch_toc>("status: 1 countdown: 3000");
    settle();
    const Node* chat = PanelRegistry::find("ChatView")->getNode();
    const Node* back = find("back");
    ASSERT_TRUE(chat && back);
    ASSERT_TRUE(back->getParent()->isDrawnOver(*chat));
    const auto drawn = ScreenRoom::drawnBox(*back->getParent());
    ASSERT_TRUE(drawn);
    EXPECT_FALSE(drawn->intersects(chat->getWorldBox()));
    EXPECT_TRUE(VisibleRect::getVisibleRect().contains(*drawn));

    closePanel(EventType::OPEN_CLOSE_CHAT_VIEW);
    settle();
    const Node* box = find("chatBox");
    ASSERT_TRUE(box);
    Rect withHorn = box->getWorldBox();
    withHorn.height += 40;  // the horn line stands on it
    EXPECT_FALSE(ScreenRoom::drawnBox(*find("back")->getParent())->intersects(withHorn));
}

TEST_F(Gathering, AnErrorEndsItWithItsBar) {
    deliver<moxproto::m_monster_touch_toc>("err_code: 1 reason: '被打断'");
    EXPECT_THAT(toasts(), Contains("被打断"));
    EXPECT_EQ(panels(), Texts{});
    advance(3);
    EXPECT_TRUE(sent<moxproto::m_monster_touch_tos>().empty());

    // A start that cannot be sent takes no lock.
    gameGlobal().alreadyEnterGame = false;
    CollectController::send_Collect(HERB);
    advance(3);
    EXPECT_FALSE(dataGlobal().collect_lock);
}

}  // namespace

}  // namespace questingTest
