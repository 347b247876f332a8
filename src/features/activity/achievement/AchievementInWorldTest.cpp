/*
 * Plays claims, rebirths, kills and medal purchases in the client against the local server, and
 * checks both AchievementModel and what the panel shows. player() is the role on the server's
 * side, while the model holds what messages have brought to the client, so a change made on one
 * side is waited for with advanceUntil before the other is checked. settle then lets the rest
 * arrive before the checks that something stayed as it was.
 */
#include "base/Text.h"
#include "config/codes/ScoreKinds.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Roles.h"
#include "features/activity/achievement/AchievementController.h"
#include "features/activity/achievement/AchievementModel.h"
#include "features/inventory/exchange/ExchangeShopModel.h"
#include "game/role/RoleModel.h"
#include "runtime/events/Dispatcher.h"
#include "support/WorldTest.h"

namespace achievementInWorldTest {

namespace {

using AchievementInWorld = WorldTest;

TEST_F(AchievementInWorld, AClaimOnTheLocalServerMarksTheAchievementClaimed) {
    auto& model = AchievementModel::getInstance();
    // The first info reply sets this flag; before it the count is 0 and would say nothing about
    // what waits to be claimed.
    ASSERT_TRUE(advanceUntil([&model] { return model.getIsInit(); }));
    const int waiting = model.getHeroTipNum();
    ASSERT_GT(waiting, 0);
    openPanel(EventType::OPEN_CLOSE_ACHIEVEMENT_VIEW, {.index = 1});
    settle();
    tap("领取奖励");
    ASSERT_TRUE(advanceUntil([&model, waiting] { return model.getHeroTipNum() == waiting - 1; }));
    // Claiming an achievement gives points towards medals but no medal: the two held at the start
    // are still the only ones.
    EXPECT_EQ(model.getMedalRewardList().size(), 2u);

    // The whole list is asked for again so that the server's own record replaces the state the
    // reward reply set in the client.
    AchievementController::m_achievement_info_tos();
    settle();
    EXPECT_EQ(model.getHeroTipNum(), waiting - 1) << "it stays claimed";
}

TEST_F(AchievementInWorld, TheRebirthAchievementsAreReachedByTheRolesRebirthTier) {
    constexpr int64_t REBIRTHS = 2;
    auto& model = AchievementModel::getInstance();
    const auto claimable = [&model] { return model.getAchievementRedNumClassifyID(REBIRTHS); };
    // Starting from no rebirths brings the category's count to 0, so the three counted below can
    // only come from the new grade.
    domain<devserver::GameMaster>().run(player(), "t4_grade 0");
    AchievementController::m_achievement_info_tos();
    ASSERT_TRUE(advanceUntil([&claimable] { return claimable() == 0; }));
    // The first rows ask for 1, 2, 3 and 5 rebirths.
    domain<devserver::GameMaster>().run(player(), "t4_grade 3");
    AchievementController::m_achievement_info_tos();
    // At grade 3 the rows for 1, 2 and 3 are reached and the row for 5 is not, which makes three.
    EXPECT_TRUE(advanceUntil([&claimable] { return claimable() == 3; })) << claimable();
}

// The tenth kill reaches the first achievement of monsters: the open panel and the red dot follow without asking.
TEST_F(AchievementInWorld, AKillThatReachesAnAchievementLightsTheOpenPanelAtOnce) {
    constexpr int64_t MONSTERS = 4, GUARD = 6400101;
    auto& model = AchievementModel::getInstance();
    ASSERT_TRUE(advanceUntil([&model] { return model.getIsInit(); }));
    // One short of the ten that the first row asks for, so that the single kill below reaches it.
    player().counters["achievement.monsters"] = 9;
    openPanel(EventType::OPEN_CLOSE_ACHIEVEMENT_VIEW, {.index = 1});
    settle();
    const int waiting = model.getHeroTipNum();
    ASSERT_EQ(model.getAchievementRedNumClassifyID(MONSTERS), 0);

    auto& copy = *domain<devserver::Maps>().copyOf(player());
    auto& monsters = domain<devserver::Monsters>();
    const int64_t id = monsters.spawn(copy, GUARD, domain<devserver::Maps>().cellOf(player())).monsterid();
    // kill is told of no player, so the monster is provoked by the player first.
    monsters.provoke(id, player());
    monsters.kill(copy, id);
    // No info is asked for after the kill, so the count can rise only through a message the server
    // sends by itself.
    ASSERT_TRUE(advanceUntil([&model] { return model.getAchievementRedNumClassifyID(MONSTERS) == 1; }));
    settle();
    // The total rises by exactly one, as the category's own count does.
    EXPECT_EQ(model.getHeroTipNum(), waiting + 1);
    EXPECT_TRUE(shows("累计击败10只怪物"));
}

TEST_F(AchievementInWorld, TheNextMedalCostsItsPointsAndIngotsAndIsHeldAfterwards) {
    auto& model = AchievementModel::getInstance();
    openPanel(EventType::OPEN_CLOSE_ACHIEVEMENT_VIEW, {.index = 2});
    // With two medals held, the next one offered is the third, whose price the checks below use.
    ASSERT_TRUE(advanceUntil([&model] { return model.getMedalRewardList().size() == 2; }));
    const auto ingots = [] { return myRole().allSilver(); };
    const int64_t ingotsBefore = ingots();
    const auto points = [] { return ExchangeShopModel::getInstance().getScoreByType(ScoreType::CHENGJIU); };
    // The points are waited for apart from the medals. 7500 is what the third medal costs, so the
    // purchase cannot fail for want of them.
    ASSERT_TRUE(advanceUntil([&points] { return points() >= 7500; }));
    const int64_t pointsBefore = points();
    EXPECT_TRUE(shows("150000")) << "the third medal's ingots";

    tap("升  级");
    ASSERT_TRUE(advanceUntil([&model] { return model.getMedalRewardList().size() == 3; }));
    // Both prices are checked against amounts read before the tap, so the test does not depend on
    // how much the role starts with.
    EXPECT_EQ(ingots(), ingotsBefore - 150000);
    EXPECT_EQ(points(), pointsBefore - 7500);
    settle();
    EXPECT_TRUE(shows(text::number(ingots()))) << "the ingots held are shown anew";
}

TEST_F(AchievementInWorld, AMedalWithoutItsIngotsIsRefusedWithAWordAndTakesNothing) {
    domain<devserver::Roles>().change(player(), [](auto& role) {
        // Bound and unbound ingots both pay for a medal, so both are set: 1000 in all against a
        // price of 150000.
        role.mutable_attr()->set_silver(1000);
        role.mutable_attr()->set_silver_bind(0);
    });
    auto& model = AchievementModel::getInstance();
    openPanel(EventType::OPEN_CLOSE_ACHIEVEMENT_VIEW, {.index = 2});
    const auto points = [] { return ExchangeShopModel::getInstance().getScoreByType(ScoreType::CHENGJIU); };
    // The points suffice, which leaves the ingots as the one reason to refuse.
    ASSERT_TRUE(advanceUntil([&] { return model.getMedalRewardList().size() == 2 && points() >= 7500; }));
    const int64_t pointsBefore = points();

    tap("升  级");
    // A refusal changes neither medals nor points, so the message shown to the player is the only
    // sign to wait for.
    ASSERT_TRUE(advanceUntil([] { return !toasts().empty(); }));
    settle();
    EXPECT_EQ(model.getMedalRewardList().size(), 2u);
    EXPECT_EQ(points(), pointsBefore) << "the points stay with the ingots";
    EXPECT_EQ(myRole().allSilver(), 1000);
}

}  // namespace

}  // namespace achievementInWorldTest
