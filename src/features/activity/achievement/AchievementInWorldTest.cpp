#include "features/activity/achievement/AchievementController.h"
#include "features/activity/achievement/AchievementModel.h"
#include "runtime/events/Dispatcher.h"
#include "support/WorldTest.h"

namespace achievementInWorldTest {

namespace {

using AchievementInWorld = WorldTest;

TEST_F(AchievementInWorld, AClaimOnTheLocalServerMarksTheAchievementClaimed) {
    auto& model = AchievementModel::getInstance();
    ASSERT_TRUE(advanceUntil([&model] { return model.getIsInit(); }));
    const int waiting = model.getHeroTipNum();
    ASSERT_GT(waiting, 0);
    openPanel(EventType::OPEN_CLOSE_ACHIEVEMENT_VIEW, {.index = 1});
    settle();
    tap("领取奖励");
    ASSERT_TRUE(advanceUntil([&model, waiting] { return model.getHeroTipNum() == waiting - 1; }));
    EXPECT_EQ(model.getMedalRewardList().size(), 2u);

    AchievementController::m_achievement_info_tos();
    settle();
    EXPECT_EQ(model.getHeroTipNum(), waiting - 1) << "it stays claimed";
}

}  // namespace

}  // namespace achievementInWorldTest
