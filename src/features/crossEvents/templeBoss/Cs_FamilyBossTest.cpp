/*
 * Tests the temple boss in two ways. The first group feeds server messages to the client by hand
 * and checks panels, toasts and requests. The second plays in a local world, where the developer's
 * commands and the clock open the temple and real bosses come and fall. World tests wait for a
 * condition with a time limit, since walking, fighting and replies take a varying time.
 */
#include <fmt/format.h>

#include <set>

#include "config/InstanceMaps.h"
#include "config/MapGrid.h"
#include "config/Table.h"
#include "config/WorldConstants.h"
#include "devserver/domains/GameMaster.h"
#include "engine/Stage.h"
#include "engine/TextureCache.h"
#include "game/animation/AnimationManager.h"
#include "game/animation/AnimationView.h"
#include "game/role/RoleModel.h"
#include "game/scene/SceneHooks.h"
#include "proto/activity.pb.h"
#include "proto/cross_magic.pb.h"
#include "proto/cross_server.send.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/PanelManager.h"
#include "runtime/screen/VisibleRect.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "support/CrossServerFixture.h"
#include "support/Sandbox.h"
#include "support/StandingMonsters.h"
#include "support/Waiting.h"
#include "support/WorldTest.h"
#include "tables/cross_magic.h"
#include "tables/mapServerVO.h"
#include "tables/monsterVO.h"
#include "ui/windows/PanelOpener.h"
#include "ui/windows/PanelsAhead.h"

namespace cs_FamilyBossTest {

using namespace moxproto;
using namespace testing;

namespace {

/// The counts of a boss's coming that are shown.
int counts() {
    // Counts are found by node name among the layer's children; one already marked as removed is
    // left out.
    int shown = 0;
    for (Node* child : LayerManager::uiLayer().getChildren())
        if (child->getName() == "Cs_FamilyBossCoutTimeView" && !child->isRemoved()) ++shown;
    return shown;
}

using Cs_FamilyBoss = CrossServerTest;

TEST_F(Cs_FamilyBoss, ItsEventOpensTheHubOnItsTabAndThePageEntersTheTemple) {
    openPanel(EventType::OPEN_CLOSE_CS_FAMILYBOSS_VIEW);
    ASSERT_TRUE(isOpen("QuanMingKuaFuView"));
    EXPECT_TRUE(shows("每天：11:00:00-11:30:00"));
    EXPECT_TRUE(shows("每天：15:00:00-15:30:00"));
    // No world answers in this group, so the test ends at the request that the button sends.
    tap("进入战场");
    EXPECT_EQ(requests(), Texts{"m_cross_server_enter_tos map_id: 300008"});
}

TEST_F(Cs_FamilyBoss, TheHubNamesAheadTheSheetsOfTheBossThatItsFirstPageThenShows) {
    const PanelSlot& hub = *PanelRegistry::find("QuanMingKuaFuView");
    // The skin of the boss figure that the temple's page shows.
    const auto shownFigureSkin = [] {
        Node* figure = find("monsterFigure");
        for (Node* layer : figure ? figure->getChildren() : std::vector<Node*>{})
            if (const auto* view = dynamic_cast<AnimationView*>(layer)) return view->fileName();
        return std::string{};
    };
    std::set<std::string> skins;
    // Eight openings make it unlikely that the random draws all give the same boss, which the last
    // check would take for a missing new draw.
    for (int opening = 0; opening < 8; ++opening) {
        const std::vector<std::string> ahead = hub.getPicturesAhead({});
        ASSERT_FALSE(ahead.empty());
        // The hub may ask several times before it opens; a new draw at each asking would load the
        // sheets of a boss that the page does not show.
        EXPECT_EQ(hub.getPicturesAhead({}), ahead) << "asked again before the hub opens";
        openPanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW);
        advance(0.5);
        const std::string skin = shownFigureSkin();
        ASSERT_FALSE(skin.empty());
        // Ties the two sides together: the texture of the skin on screen must be the first picture
        // that was named ahead.
        EXPECT_EQ(AnimationManager::sheetFiles(AnimationManager::TYPE_MONSTER, skin, 0).texture, ahead.front());
        skins.insert(skin);
        closePanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW);
        frame();
    }
    EXPECT_GT(skins.size(), 1u) << "each opening draws its boss again";
}

TEST_F(Cs_FamilyBoss, AnOpenerOfTheHubOnScreenHasTheFigureDecodedAhead) {
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    // With decoding in the background, a sheet becomes ready some frames after it was asked for,
    // which is what this test has to observe.
    stage.setDecodingInBackground(true);
    const std::string sheet = PanelRegistry::find("QuanMingKuaFuView")->getPicturesAhead({}).at(0);
    const auto decoded = [&sheet] { return TextureCache::getInstance().isReadyAhead(sheet); };
    // The condition is never met, so this simply lets 40 frames pass, time in which a decoding
    // started by mistake would show.
    framesUntil([] { return false; }, 40);
    EXPECT_FALSE(decoded()) << "no opener on screen";
    // An empty node on the UI layer plays the opener; registering it for the hub's event is what
    // should start the decoding.
    PanelsAhead::mayOpen(LayerManager::uiLayer().addChild(Node::create()), EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW);
    EXPECT_TRUE(framesUntil(decoded));
}

TEST_F(Cs_FamilyBoss, ItsRowsOfTheTimedActivitiesLeadToTheTemplesPage) {
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_attr()->set_level(150); });
    // The weekly row and the three daily slots.
    for (const int64_t activity : {40, 72, 73, 74}) {
        // The list is replaced in each round, so the row whose button is tapped belongs to the
        // activity under test.
        dataGlobal().actlist_list = {{activity, ACTIVITY_STATE_RUNNING}};
        openPanel(EventType::OPEN_CLOSE_ACTIVITY_PLAY_VIEW);
        frame();
        tap("进 入");
        frame();
        // The row's button must close the activities panel as well as open the hub.
        EXPECT_THAT(panels(), Not(Contains("ActivityPlayView"))) << activity;
        EXPECT_TRUE(shows("进入战场")) << activity << ": the hub on the temple's tab";
        closePanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW);
        frame();
    }
}

// The guide points at the enter button's end; its bubble stands in the open scenery, over neither the introduction's
// box nor the drops' box beside the button.
TEST_F(Cs_FamilyBoss, ItsGuideLeavesTheCaptionReadableAndItsBubbleOnScreenClearOfTheBoxes) {
    // The activity is started before the page opens, and the guide is then expected on it.
    deliver<m_activity_start_toc>("id: 72");
    openPanel(EventType::OPEN_CLOSE_CS_FAMILYBOSS_VIEW);
    ASSERT_TRUE(shows("点击参加"));
    Node* caption = find("进入战场");
    ASSERT_TRUE(caption);
    Node& page = Stage::getInstance().getRoot();
    const Rect hand = pictureBox(page, "#common/guidegesture.png");
    // An empty box would intersect nothing and let the checks below pass without a guide, hence
    // the assertion that follows.
    const Rect bubble = pictureBox(page, "#common/guidetalkdown.png");
    ASSERT_FALSE(hand.empty() || bubble.empty());
    // Less the picture's rim of a pixel.
    EXPECT_FALSE(hand.grown(-1).intersects(caption->getWorldBox()));
    const Rect window = VisibleRect::getVisibleRect();
    EXPECT_GE(bubble.x, window.x);
    EXPECT_LE(bubble.right(), window.right());
    for (const char* box : {"introBg", "dropsBg"}) {
        ASSERT_TRUE(find(box));
        EXPECT_FALSE(bubble.grown(-1).intersects(find(box)->getWorldBox())) << box;
    }
}

TEST_F(Cs_FamilyBoss, TheResultWindowThatNoReplyOpensComesAndGoesByItsEvent) {
    // The event is raised directly, as the controller ties this window to its opening event and to
    // no message.
    openPanel(EventType::OPEN_CLOSE_CS_FAMILYBOSSFINISH_VIEW);
    ASSERT_TRUE(isOpen("Cs_FamilyBossFinishView"));
    tap("closeBtn");
    frame();
    EXPECT_FALSE(isOpen("Cs_FamilyBossFinishView"));
}

TEST_F(Cs_FamilyBoss, TheSidePanelShowsTheBossesAndWalksToThemEvenWhenAllAreKilled) {
    standOn(CROSS_TEMPLE_BOSS_MAP_ID);
    ASSERT_TRUE(isOpen("Cs_FamilyBossFbView"));
    // Before the first report the panel has no time to count and shows zero.
    EXPECT_EQ(textOf("time"), "00:00:00");
    const auto boss = gameconfig::monsterVO().at(30000801);
    // A next boss of 0 means that none is still to come, while the current one is named and stands
    // in the title.
    deliver<m_cross_magic_info_toc>("left_time: 11 cur_boss { key: 30000801 val: 2 } next_boss { key: 0 }");
    EXPECT_TRUE(shows(fmt::format("{}({}级)", boss.displayName(), boss.level())));
    EXPECT_TRUE(shows("全部BOSS已刷新"));
    // The toast starts in the last ten seconds: from 11, after 1.2 seconds there is none yet, and
    // after 2.2 seconds it says 9.
    advance(1.2);
    EXPECT_THAT(toasts(), Not(Contains(HasSubstr("跨服活动倒计时"))));
    advance(1);
    EXPECT_EQ(lastToast(), "跨服活动倒计时：9秒");

    // A current boss of 0 means that the last one is dead. The caption can still be tapped, and
    // the tap must do no harm although there is no boss to walk to.
    deliver<m_cross_magic_info_toc>("cur_boss { key: 0 }");
    EXPECT_TRUE(shows("全部BOSS已击杀"));
    tap("全部BOSS已击杀");

    standOn(100002);
    EXPECT_FALSE(isOpen("Cs_FamilyBossFbView"));
}

TEST_F(Cs_FamilyBoss, EachFlushCountsItsOwnSecondsUntilTheMapChanges) {
    standOn(CROSS_TEMPLE_BOSS_MAP_ID);
    deliver<m_cross_magic_flush_toc>("left_time: 3");
    EXPECT_TRUE(shows("3"));
    advance(1);
    // This message has no left_time, so its count takes the default of 5 seconds and runs beside
    // the first one.
    deliver<m_cross_magic_flush_toc>();
    EXPECT_EQ(counts(), 2);
    // 3.2 seconds after the first message its count of 3 is over, while the second, begun a second
    // later with 5, has 2.8 seconds left.
    advance(2.2);
    EXPECT_EQ(counts(), 1);
    // The remaining count still has time to run, so its end here comes from the change of map.
    standOn(100002);
    EXPECT_EQ(counts(), 0);
}

class TempleInWorld : public WorldTest {
protected:
    static void enter() {
        openPanel(EventType::OPEN_CLOSE_CS_FAMILYBOSS_VIEW);
        // Lets the hub finish opening before its button is tapped.
        settle();
        tap("进入战场");
    }
};

/// Five minutes into the afternoon's slot, 15:00 to 15:30 of the server's day.
class TempleInItsSlot : public TempleInWorld {
protected:
    void SetUp() override {
        // The second of the day is 54300, inside the window, so the temple is open by its week and
        // no command is needed.
        startWorld({.openingDay = gallery::LocalWorld::SERVER_DAY, .startSecondOfDay = 15 * 3600 + 5 * 60});
        enterWorld();
    }
};

// Outside its slots it is closed, as every timed map is (`TimedMaps.EveryTimedMap...`).
TEST_F(TempleInWorld, ASlotTheDeveloperStartsOutsideItsHoursLetsRolesInForTheLengthOfASlot) {
    // A forced contest has no seconds left by its week, so the temple cannot take its end from the
    // calendar and has to give the length of a slot.
    domain<devserver::GameMaster>().run(player(), "contest 73 on");
    enter();
    ASSERT_TRUE(advanceUntilOn(CROSS_TEMPLE_BOSS_MAP_ID, 5));
    // The two texts together accept 30:00 and 29:59 down to 29:50, which leaves room for the
    // seconds spent on the way in.
    EXPECT_TRUE(advanceUntil([] { return shows("00:30:00") || shows("00:29:5"); }, 3)) << "half an hour from its start";
}

TEST_F(TempleInWorld, TheWayInAsksTheRebirthTierThatTheMapsRowGives) {
    // The sample row asks none; a row that asks the first tier, as the temple's rules read.
    config::substitute(gameconfig::mapServerVO,
                       "map_id,is_copy,enter_level,enter_reincarnation,enter_reincarnation_max\n"
                       "100002,0,1,0,999\n300008,2,1,1,999\n");
    // Gives back the command's answer; the checks take an empty one as success.
    const auto run = [this](const std::string& line) { return domain<devserver::GameMaster>().run(player(), line); };
    ASSERT_EQ(run("contest 73 on"), "");
    ASSERT_EQ(run("t4_grade 0"), "");
    enter();
    ASSERT_TRUE(advanceUntil([] { return !toasts().empty(); }, 3));
    EXPECT_THAT(toasts(), Contains("达到1转才能进入该地图"));
    // The toast alone would not prove the refusal, so the role must also still be in the city.
    EXPECT_EQ(gameGlobal().map.mapId, MAIN_CITY_MAP_ID);

    // Only the role's tier changes between the two attempts, so the entry that now succeeds shows
    // that the tier was the obstacle.
    ASSERT_EQ(run("t4_grade 1"), "");
    enter();
    EXPECT_TRUE(advanceUntilOn(CROSS_TEMPLE_BOSS_MAP_ID, 5));
}

TEST_F(TempleInWorld, TheWeeklyEveningWhoseRowsLeadToThePageLetsRolesInAndCarriesOnTheEveningSlot) {
    // 跨服神殿BOSS of Tuesdays, Thursdays and Saturdays, 20:30 to 21:00: the day after the world's Wednesday.
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), fmt::format("day {}", server().calendar().serverDay() + 1)),
              "");
    // Remembered before entering, because both the quit and the end of the evening must bring the
    // role back to this map.
    const int64_t home = gameGlobal().map.mapId;
    setClock("20:35");
    // Clears the panels on screen, so that the hub opens on its own and the tap meets its button.
    PanelManager::clearView();
    enter();
    ASSERT_TRUE(advanceUntilOn(CROSS_TEMPLE_BOSS_MAP_ID, 5));
    // Leaves by request while the weekly evening still runs, so that the second half can enter
    // afresh in the earlier slot.
    send::m_cross_server_quit_tos(CROSS_TEMPLE_BOSS_MAP_ID);
    ASSERT_TRUE(advanceUntilOn(home, 5));

    // Entered in the evening slot (20:00 to 20:30), the temple's time runs on to the weekly evening's end, and the
    // slot's end does not send the role back.
    setClock("20:05");
    PanelManager::clearView();
    enter();
    ASSERT_TRUE(advanceUntilOn(CROSS_TEMPLE_BOSS_MAP_ID, 5));
    // From 20:05 to 21:00 are 55 minutes; a time that ended with the slot would show 25.
    EXPECT_TRUE(advanceUntil([] { return shows("00:55:00") || shows("00:54:5"); }, 3));
    // The slot's end and the weekly evening's start fall on the same second. As a window holds its
    // first second but not its last, one takes over from the other without a gap.
    setClock("20:30");
    // Gives the world time to send the role away, so that its staying means something.
    advance(2);
    EXPECT_EQ(gameGlobal().map.mapId, CROSS_TEMPLE_BOSS_MAP_ID);
    // Now neither window covers the clock.
    setClock("21:00");
    EXPECT_TRUE(advanceUntilOn(home, 5)) << "sent back at the weekly evening's end";
}

TEST_F(TempleInItsSlot, EachBossStandsOnTheTemplesCellIsFoughtFromThePanelAndTheNextComesAMinuteAfterItsDeath) {
    settle();
    while (shows("取 消")) tap("取 消");
    enter();
    ASSERT_TRUE(advanceUntilOn(CROSS_TEMPLE_BOSS_MAP_ID, 5));
    settle();
    const auto temple = gameconfig::cross_magic().at(2);
    // The order of this list is the order in which the bosses come, which the rest of the test
    // follows.
    const std::vector<int64_t> bosses = temple.boss_list();
    const auto title = [](int64_t boss) {
        const auto row = gameconfig::monsterVO().at(boss);
        return fmt::format("{}({}级)", row.displayName(), row.level());
    };
    const MonsterElement* first = standing(bosses[0]);
    ASSERT_TRUE(first) << "the boss that the panel names stands in the temple";
    // Two cells of slack, as the boss may have moved since it appeared.
    EXPECT_LE(getGridDistance(first->gridPosition(), Cell{temple.born_pos().x, temple.born_pos().y}), 2);
    EXPECT_FALSE(standing(bosses[1]));
    EXPECT_EQ(textOf("cur"), title(bosses[0]));
    EXPECT_EQ(textOf("next"), title(bosses[1]));

    // Off beforehand, so that fighting later on can be put down to the tap on the panel.
    EXPECT_FALSE(callHook(sceneHooks().isAutoFight));
    advance(10);  // it wanders
    // The boss may have left its first cell by now, so the walk has to find it where it stands.
    tap(title(bosses[0]));
    EXPECT_TRUE(advanceUntil([] { return callHook(sceneHooks().isAutoFight); }, 20)) << "on arrival";
    ASSERT_TRUE(advanceUntil([&] { return !standing(bosses[0]); }, 40)) << "fought to its death";
    settle();
    // The panel keeps the dead boss as the current one during the pause and moves on when the next
    // appears.
    EXPECT_EQ(textOf("cur"), title(bosses[0])) << "killed, until the next one comes";
    EXPECT_EQ(counts(), 0);
    // Still short of the minute, so the next boss must not stand yet; its count is then due within
    // 10 seconds and the boss within 6 more.
    advance(50);
    EXPECT_FALSE(standing(bosses[1]));
    ASSERT_TRUE(advanceUntil([] { return counts() == 1; }, 10)) << "its coming is counted down";
    ASSERT_TRUE(advanceUntil([&] { return standing(bosses[1]) != nullptr; }, 6));
    settle();
    // Both captions move one place along the list.
    EXPECT_EQ(textOf("cur"), title(bosses[1]));
    EXPECT_EQ(textOf("next"), title(bosses[2]));
}

TEST_F(TempleInItsSlot, ItsTimeRunsToTheEndOfTheSlot) {
    settle();
    while (shows("取 消")) tap("取 消");  // the notices of what starts at 15:00
    enter();
    ASSERT_TRUE(advanceUntilOn(CROSS_TEMPLE_BOSS_MAP_ID, 5));
    // Waits for the panel's first real time. A time counted from the entry, such as 00:29:58,
    // would pass here too, so the next line decides.
    ASSERT_TRUE(advanceUntil([] { return textOf("time").starts_with("00:2"); }, 3));
    // From 15:05 to 15:30 are 25 minutes, less the seconds spent on entering.
    EXPECT_THAT(textOf("time"), StartsWith("00:24:")) << "the half-hour from 15:00, not from the entry";
}

}  // namespace

}  // namespace cs_FamilyBossTest
