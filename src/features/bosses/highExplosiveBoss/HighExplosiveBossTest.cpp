/*
 * Checks the high-explosive boss tab from two sides. One fixture delivers hand-made boss lists to
 * the client and reads the labels, stamps and requests that follow. The other plays against the
 * local server, where entry, refusal, death and drops come from the server's own domains. In both,
 * the boss list must have arrived before the panel opens, because the tab copies it while it is
 * built.
 */
#include <fmt/format.h>

#include "config/WorldConstants.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "engine/Label.h"
#include "engine/Stage.h"
#include "features/bosses/BossHooks.h"
#include "game/animation/AnimationManager.h"
#include "game/battle/BattleModule.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "proto/svip_map.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"
#include "support/StandingMonsters.h"
#include "support/Waiting.h"
#include "support/WorldTest.h"
#include "ui/text/MultiLabel.h"
#include "ui/windows/PanelsAhead.h"

namespace highExplosiveBossTest {

using namespace moxproto;
using testing::Contains;

namespace {

// Opens the tab on three bosses that cover the cases of a birth: one second past, 90 seconds
// ahead, and 25 hours ahead, which is more than a day.
class HighExplosiveBoss : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        // Stands in for the hunt feature. While `hunts_` is empty the view counts the hunts as 0.
        bossHooks().todayHuntTimes = [this] { return hunts_; };
        deliver<m_svip_map_info_toc>(fmt::format(
            "svip_map_boss_info {{ map_id: 71011 type_id: 71011001 born_time: {} }}"
            "svip_map_boss_info {{ map_id: 71012 type_id: 71012001 born_time: {} }}"
            "svip_map_boss_info {{ map_id: 71018 type_id: 71018001 born_time: {} }}",
            gameGlobal().serverTime - 1, gameGlobal().serverTime + 90, gameGlobal().serverTime + 25 * 3600));
        // Opened after the delivery: a tab built on an empty list makes no rows and selects
        // nothing.
        openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = 1});
    }

    // Part 1 of the label is its caption and part 2 the value, the part that gets coloured. The
    // line must be on screen, since the result of `find` is dereferenced unchecked.
    static Color valueColour() { return dynamic_cast<MultiLabel&>(*find("second")).getPart(2).getStyle().color; }

    std::optional<int64_t> hunts_;
};

// The list selects its first row by itself, so the request for the super-VIP level goes out
// without a tap. That map asks for nothing more, which keeps the second condition line hidden.
TEST_F(HighExplosiveBoss, TheFirstMapShowsItsBossItsVipLevelAndNoCountDown) {
    EXPECT_THAT(requests(), Contains("m_super_vip_info_tos"));
    EXPECT_EQ(textOf("vip"), "至尊VIP：2");
    EXPECT_FALSE(find("second"));
    EXPECT_FALSE(find("countdown")) << "born already";
    EXPECT_TRUE(find("spawned"));
    tap("进 入");
    EXPECT_THAT(requests(), Contains("m_svip_map_enter_tos map_id: 71011"));
}

// The message names 71011 last, yet its boss is the one expected: the read-ahead takes the front
// of the model's list, not the first record of the message.
TEST_F(HighExplosiveBoss, TheFigureOfTheFirstBossIsReadAheadWhileAnOpenerOfTheHallIsOnScreen) {
    closePanel(EventType::OPEN_CLOSE_BOSSFB_VIEW);
    Stage& stage = Stage::getInstance();
    stage.openWindow("test");
    stage.setDecodingInBackground(true);
    // On the map that the table lists first, a boss of a skin that no panel has shown yet, 10000112.
    deliver<m_svip_map_info_toc>(
        "svip_map_boss_info { map_id: 71012 type_id: 71012001 }"
        "svip_map_boss_info { map_id: 71011 type_id: 80000070 }");
    const auto read = [] { return AnimationManager::isDescriptorRead(AnimationManager::TYPE_MONSTER, "10000112"); };
    // The condition never holds, so the full 40 frames pass and a read that started too early
    // would have time to show.
    framesUntil([] { return false; }, 40);
    ASSERT_FALSE(read()) << "no opener on screen";

    // A node on the UI layer is declared as a possible opener of the hall, which is what sets the
    // read-ahead going.
    PanelsAhead::mayOpen(LayerManager::uiLayer().addChild(Node::create()), EventType::OPEN_CLOSE_BOSSFB_VIEW);
    EXPECT_TRUE(framesUntil(read));
}

// 91 seconds rather than 90, because a boss counts as born only once its time is past: at 90 the
// difference is 0 and no stamp shows yet. For the third boss 90000 - 91 = 89909 seconds remain, or
// 24:58:29, and the label drops the whole day to give 00:58:29.
TEST_F(HighExplosiveBoss, ABossBornSoonCountsDownAndThenShowsItsStamp) {
    tap("name", 2);
    EXPECT_EQ(textOf("countdown"), "00:01:30后刷新");
    advance(91);
    EXPECT_FALSE(find("countdown"));
    EXPECT_TRUE(find("spawned", 2));
    tap("name", 3);
    EXPECT_EQ(textOf("countdown"), "00:58:29后刷新") << "25 hours ahead, 91 seconds on, and the hours within the day";
}

// The panel is closed and opened again so that the tab is built from the new list. Only 71018 is
// born in it, so the one stamp found belongs to the long name.
TEST_F(HighExplosiveBoss, TheStampOfABornBossLeavesItsLongNameClear) {
    closePanel(EventType::OPEN_CLOSE_BOSSFB_VIEW);
    deliver<m_svip_map_info_toc>(
        fmt::format("svip_map_boss_info {{ map_id: 71018 type_id: 71018001 born_time: {} }}"
                    "svip_map_boss_info {{ map_id: 71012 type_id: 71012001 born_time: {} }}",
                    gameGlobal().serverTime - 1, gameGlobal().serverTime + 90));
    openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = 1});
    const Node* name = find("宝藏教主(500倍爆率)");
    const Node* stamp = find("spawned");
    ASSERT_TRUE(name && stamp);
    EXPECT_FALSE(name->getWorldBox().intersects(stamp->getWorldBox()));
    EXPECT_EQ(find("SVIP教主(10倍爆率)")->getScale(), 1) << "a name that fits keeps its size";
}

// The third map asks for 500 hunts. Each emit makes the view read the hook again: 120 leaves the
// value red, and exactly 500 is enough for green.
TEST_F(HighExplosiveBoss, AHuntConditionIsRedUntilTheHuntsSuffice) {
    tap("name", 3);
    EXPECT_EQ(textOf("second"), "探宝次数：500");
    hunts_ = 120;
    bossHooks().huntInfoCame.emit();
    EXPECT_EQ(valueColour(), ui::color::red);
    hunts_ = 500;
    bossHooks().huntInfoCame.emit();
    EXPECT_EQ(valueColour(), ui::color::green);
}

/// The local server's boss hall, with the first super-VIP map (至尊VIP 2) chosen.
class HighExplosiveBossInWorld : public WorldTest {
protected:
    // Changes the role on the server, where the entry is decided, and lets the change settle
    // before the test goes on.
    void setSuperVip(int level) {
        domain<devserver::Roles>().change(player(),
                                          [level](auto& role) { role.mutable_attr()->set_super_vip_level(level); });
        settle();
    }
};

// The map asks for level 2. At level 1 the tap brings the server's reason as a toast and the role
// stays in the main city; at level 2 the same button, in the panel still open, moves it.
TEST_F(HighExplosiveBossInWorld, EnterTakesARoleOfTheMapsSuperVipLevelThereAndTellsOneBelowIt) {
    setSuperVip(1);
    openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = 1});
    ASSERT_TRUE(advanceUntil([] { return shows("SVIP教主(2倍爆率)"); }, 5));
    tap("进 入");
    // The emptiness check comes first because `back()` on an empty list is undefined.
    ASSERT_TRUE(advanceUntil([] { return !toasts().empty() && toasts().back() == "至尊VIP等级不足"; }, 5));
    EXPECT_EQ(gameGlobal().map.mapId, MAIN_CITY_MAP_ID);

    setSuperVip(2);
    tap("进 入");
    EXPECT_TRUE(advanceUntil([] { return gameGlobal().map.mapId == 71011; }, 10));
}

TEST_F(HighExplosiveBossInWorld, ARefusalIsTheEntrysOwnReplyAndEndsTheMoveThatItAskedFor) {
    setSuperVip(1);
    // A failed `ASSERT_TRUE` in here leaves just the lambda, not the whole test.
    EXPECT_TRUE(aRefusalEndsItsMove([] {
        openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = 1});
        ASSERT_TRUE(advanceUntil([] { return shows("SVIP教主(2倍爆率)"); }, 5));
        tap("进 入");
        ASSERT_TRUE(advanceUntil([] { return !toasts().empty() && toasts().back() == "至尊VIP等级不足"; }, 5));
    }));
}

// Follows one boss through the tab and the map: stamped as born, standing where the tab says, then
// killed on the server. The server broadcasts the new birth time on the death, and the panel
// opened afterwards counts down to it.
TEST_F(HighExplosiveBossInWorld, AMapsBossIsBornWhileItStandsAndCountsDownToItsReturnOnceKilled) {
    constexpr int64_t MAP = 71011, BOSS = 71011001;
    setSuperVip(2);
    openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = 1});
    ASSERT_TRUE(advanceUntil([] { return shows("SVIP教主(2倍爆率)"); }, 5));
    EXPECT_TRUE(find("spawned"));
    EXPECT_FALSE(find("countdown"));
    tap("进 入");
    ASSERT_TRUE(advanceUntil([] { return gameGlobal().map.mapId == MAP; }, 10));
    settle();
    ASSERT_TRUE(standing(BOSS)) << "the boss that the tab says is born stands on its map";

    devserver::MapCopy* copy = domain<devserver::Maps>().copyOf(player());
    ASSERT_TRUE(copy);
    killOnServer(*copy, BOSS);
    settle();
    openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = 1});
    settle();
    // The prefix accepts 29:59 down to 29:50, so up to ten seconds of the 1800 may pass between
    // the death and the reading.
    EXPECT_THAT(textOf("countdown"), testing::StartsWith("00:29:5")) << "its rebirth time of half an hour";
}

// The kill and the pick-up are awaited separately, as drops are still on the ground when the boss
// is gone. The bag is counted only after the ground is empty.
TEST_F(HighExplosiveBossInWorld, AutoFightOnItsMapKillsTheBossAndTheRoleTakesItsDrops) {
    constexpr int64_t MAP = 71011, BOSS = 71011001, SURE_DROP = 22010001;
    setSuperVip(2);
    openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = 1});
    ASSERT_TRUE(advanceUntil([] { return shows("SVIP教主(2倍爆率)"); }, 5));
    tap("进 入");
    ASSERT_TRUE(advanceUntil([] { return gameGlobal().map.mapId == MAP; }, 10));
    settle();
    ASSERT_TRUE(standing(BOSS));
    // Counted before the fight, so that the check holds whatever the role already carries.
    const int64_t held = devserver::Bag::count(player(), SURE_DROP);
    BattleModule::setAutoFight(true);
    ASSERT_TRUE(advanceUntil([] { return !standing(BOSS); }, 180)) << "the role went for it from where it arrived";
    EXPECT_TRUE(advanceUntil([] { return ElementsManager::getAllDrops().empty(); }, 30)) << "and picks up its drops";
    EXPECT_GT(devserver::Bag::count(player(), SURE_DROP), held);
    EXPECT_FALSE(myRole().isDead());
}

}  // namespace

}  // namespace highExplosiveBossTest
