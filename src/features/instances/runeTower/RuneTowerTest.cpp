/*
 * Tests the tower from its floor arithmetic to a played challenge. The rules tests deliver server
 * messages by hand and check the model, the panels and the requests sent. The play tests enter the
 * tower through its panel and wait out the real delays and counts.
 */
#include <fmt/format.h>

#include "config/WorldConstants.h"
#include "engine/Node.h"
#include "features/instances/runeTower/InfiniteTowerModel.h"
#include "features/mainScreen/SystemOpenEvents.h"
#include "game/battle/BattleModule.h"
#include "proto/copy.pb.h"
#include "proto/rune.pb.h"
#include "runtime/state/GameGlobal.h"
#include "support/ChallengeFixture.h"

namespace runeTowerTest {

using namespace moxproto;
using namespace testing;

namespace {

using RuneTowerRules = ChallengeRules;
using RuneTowerPlay = ChallengePlay;

// Covers the start, the step into a new tier, the middle of a tier and the top, which is its own
// next floor. Each column begins one level above the next floor, or at the roof, 11, when that
// floor is the tenth. The cases assume a table of five tiers.
TEST_F(RuneTowerRules, TowerFloorsFollowEachOtherUpToTheTop) {
    auto& tower = InfiniteTowerModel::getInstance();
    const std::tuple<TowerFloor, TowerFloor, std::vector<int64_t>> cases[] = {
        {{0, 0}, {1, 1}, {2, 1, 0}},
        {{1, 10}, {2, 1}, {2, 1, 0}},
        {{2, 3}, {2, 4}, {5, 4, 3, 2, 1, 0}},
        {{5, 10}, {5, 10}, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
    };
    for (const auto& [progress, next, column] : cases) {
        tower.progress.set(progress);
        EXPECT_EQ(tower.nextChallengeFloor(), next);
        EXPECT_EQ(tower.getNeedShowTower(next), column);
        // Progress equals the next floor only at the top, which is also where the notice ends.
        EXPECT_EQ(tower.isNotice(), progress != next);
    }
}

TEST_F(RuneTowerRules, OnlyTheTowersNextFloorCanBeChallenged) {
    // Nine floors of tier 2 are cleared, so the tenth is next and is chosen when the panel opens.
    deliver<m_rune_info_toc>("type: 2 level: 9");
    openPanel(EventType::OPEN_CLOSE_INFINITE_TOWER_VIEW);
    EXPECT_EQ(textOf("rewardTitle"), "通关第十层奖励预览");
    tap("skillBtn", 2);
    EXPECT_TRUE(shows("无尽挑战通关勇士塔激活"));
    tap("关闭");

    tap("第九层");
    // Longer than the button's delay of one second, so a disabled button here is due to the
    // cleared floor and not to the wait.
    advance(1.5);
    EXPECT_EQ(textOf("rewardTitle"), "通关第九层奖励预览");
    EXPECT_FALSE(find("challengeBtn")->isTouchEnabled());
    tap("第十层");
    advance(1.5);
    tap("挑 战");
    EXPECT_THAT(requests(), Contains("m_rune_enter_tos"));
    EXPECT_EQ(panels(), Texts{});
}

TEST_F(RuneTowerRules, EveryTowerFloorAfterTheBareFirstOnesRaisesEveryBonus) {
    for (const int category : {1, 2, 3}) {
        changeRole([category](auto& attr) { attr.set_category(category); });
        // Starts at floor 7, as the floors before it need not raise each bonus. The step goes from
        // (1, 10) to (2, 1), and the loop ends once the floor passes the top one.
        for (TowerFloor floor{1, 7}; floor <= InfiniteTowerModel::topFloor();
             floor = floor.level < 10 ? TowerFloor{floor.type, floor.level + 1} : TowerFloor{floor.type + 1, 1}) {
            const TowerBonus before = InfiniteTowerModel::bonusAt(InfiniteTowerModel::previousFloor(floor));
            const TowerBonus after = InfiniteTowerModel::bonusAt(floor);
            SCOPED_TRACE(fmt::format("class {} tier {} floor {}", category, floor.type, floor.level));
            EXPECT_LT(before.hp, after.hp);
            EXPECT_LT(before.immune, after.immune);
            EXPECT_LT(before.tough, after.tough);
            EXPECT_LT(before.combatpower, after.combatpower);
        }
    }

    // The class is fixed again because the health values expected below depend on it.
    changeRole([](auto& attr) { attr.set_category(2); });
    deliver<m_rune_info_toc>("type: 1 level: 7");
    openPanel(EventType::OPEN_CLOSE_INFINITE_TOWER_VIEW);
    EXPECT_EQ(textOf("rewardTitle"), "通关第八层奖励预览");
    // The values come in pairs, floor 7 before floor 8: health, immunity, toughness and combat
    // power. The captions are among the texts too, hence a superset.
    EXPECT_THAT(texts(*find("attributes")), IsSupersetOf({"1000", "2000", "5", "10", "3", "6", "4100", "8200"}));
}

TEST_F(RuneTowerRules, ALostFloorChangesNothingAndAWonOneShowsItsSkill) {
    arriveOn(660001);
    // The monsters have been there for 30 of the 180 seconds, so no start count opens and the end
    // count shows 150 seconds, 02:30.
    deliver<m_rune_enter_toc>(
        fmt::format("monster_born_timestamp: {} challenge_time: 180", gameGlobal().serverTime - 30));
    EXPECT_EQ(textOf("time"), "结束倒计时:02:30");

    // Neither is_win nor exit_time is set: this is a loss with the default exit time of 99. Its
    // floor must not reach the progress.
    deliver<m_rune_challenge_result_toc>("type: 1 level: 10");
    EXPECT_TRUE(shows("退出(99)"));
    EXPECT_EQ(*InfiniteTowerModel::getInstance().progress, TowerFloor{});

    int64_t shownSkill = 0;
    listen<EventType::OPEN_CLOSE_SYSTEM_OPEN_SHOW_VIEW>(this, [&](const OpenCloseRequest& request) {
        shownSkill = optionsOf<EventType::OPEN_CLOSE_SYSTEM_OPEN_SHOW_VIEW>(request).sid;
    });
    deliver<m_rune_challenge_result_toc>("is_win: true type: 1 level: 10 exit_time: 2");
    EXPECT_EQ(shownSkill, 95001);
    EXPECT_FALSE(shows("我要变强"));
    // Outlasts the exit time of 2, so the panel leaves by itself.
    advance(3.5);
    EXPECT_THAT(requests(), Contains("m_copy_quit_tos").Times(2));
    // No quit reply is delivered, so the change of map alone has to close the panels.
    arriveOn(MAIN_CITY_MAP_ID);
    EXPECT_FALSE(shows("战斗奖励"));
    EXPECT_FALSE(shows("结束倒计时"));
}

// The loss offers the guide to getting stronger by its name, and leaves the tower for it: under the result, which
// takes every touch, the guide would open out of reach.
TEST_F(RuneTowerRules, ALossLeadsOutOfTheTowerToTheGuideToGettingStronger) {
    arriveOn(660001);
    deliver<m_rune_challenge_result_toc>("type: 1 level: 10");
    // Drops the requests recorded so far, so that the next check sees just what the button sent.
    requests();
    tap("新手指南");
    EXPECT_THAT(requests(), Contains("m_copy_quit_tos"));
    arriveOn(MAIN_CITY_MAP_ID);
    EXPECT_FALSE(shows("我要变强") && isOpen("InfiniteFBResultView"));
    ASSERT_TRUE(isOpen("NewerGuideView"));
    // A tap inside the guide shows that nothing lies over it.
    tap("我要升级");
}

TEST_F(RuneTowerRules, TheTowersStartCountShowsItsSecondsFromItsFirstFrame) {
    deliver<m_rune_enter_toc>(
        fmt::format("monster_born_timestamp: {} challenge_time: 60", gameGlobal().serverTime + 3));
    ASSERT_TRUE(isOpen("TowerStartCountView"));
    // Read before any time passes, so the number must be set when the panel is built and not by
    // its first tick.
    EXPECT_EQ(textOf("number"), "3");
    advance(1.05);
    EXPECT_EQ(textOf("number"), "2");
}

TEST_F(RuneTowerPlay, ATowerFloorIsWonAndTheNextOneOffered) {
    open(EventType::OPEN_CLOSE_INFINITE_TOWER_VIEW);
    // Waits out the second for which the challenge button stays grey.
    advance(1.1);
    tap("挑 战");
    advance(1);
    EXPECT_EQ(currentMap(), InfiniteTowerModel::MAP_ID);
    // The start count is still running after one second; the end count takes its place in the 2.5
    // seconds that follow.
    EXPECT_FALSE(shows("结束倒计时"));
    advance(2.5);
    EXPECT_TRUE(shows("结束倒计时"));

    killAll();
    // Quits the instance and opens the tower panel again, which reads the new progress and so
    // offers the second floor.
    tap("继续挑战");
    settle();
    EXPECT_EQ(currentMap(), MAIN_CITY_MAP_ID);
    EXPECT_FALSE(shows("战斗奖励"));
    EXPECT_EQ(textOf("rewardTitle"), "通关第二层奖励预览");
}

/// The count stands in the middle of the screen, over the role, and the line below the role that says it fights by
/// itself makes way for it while it counts.
TEST_F(RuneTowerPlay, TheAutoFightLineMakesWayForTheStartCount) {
    open(EventType::OPEN_CLOSE_INFINITE_TOWER_VIEW);
    advance(1.1);
    tap("挑 战");
    advance(1);
    // Switched on while the start count is open, so that the line and the count compete for the
    // same place.
    BattleModule::setAutoFight(true);
    settle();
    ASSERT_TRUE(isOpen("TowerStartCountView"));
    const Node* words = find("fight");
    const Node* line = find("自动战斗中…");
    // The pointers are asserted before use, since a failed find would otherwise crash the test
    // instead of failing it.
    ASSERT_TRUE(words);
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->getWorldBox().intersects(words->getWorldBox()));
    const Node* count = find("number");
    ASSERT_TRUE(count);
    EXPECT_FALSE(line->getWorldBox().intersects(count->getWorldBox()));
}

}  // namespace

}  // namespace runeTowerTest
