#include "engine/Node.h"
#include "support/ChallengeFixture.h"
#include "ui/windows/PanelOpener.h"

namespace hallOfFameInWorldTest {

namespace {

constexpr int64_t STAGE_102_MAP = 510003;

using HallOfFameInWorld = ChallengePlay;

TEST_F(HallOfFameInWorld, TheVeteranClearsTheCurrentStageAndClimbsOn) {
    open(EventType::OPEN_CLOSE_HALL_OF_FAME_VIEW);
    EXPECT_EQ(textOf("bossName"), "黑战士·统领") << "the veteran has cleared two stages";
    tap("challenge");
    ASSERT_TRUE(advanceUntil([] { return currentMap() == STAGE_102_MAP; }));
    settle();
    EXPECT_TRUE(PanelRegistry::find("HallOfFameInfoView")->isOpen());
    EXPECT_EQ(textOf("condition"), "通关条件:击杀黑战士·统领");

    killAll();
    ASSERT_TRUE(advanceUntil([] { return PanelRegistry::find("HallOfFameFinishView")->isOpen(); }));
    EXPECT_TRUE(shows("首胜奖励:"));
    tap("confirm");
    ASSERT_TRUE(advanceUntil([] { return currentMap() != STAGE_102_MAP; }));

    closePanel(EventType::OPEN_CLOSE_HALL_OF_FAME_VIEW);
    open(EventType::OPEN_CLOSE_HALL_OF_FAME_VIEW);
    EXPECT_EQ(textOf("bossName"), "黑战士·长老");
    EXPECT_EQ(textOf("fastest").rfind("最快通关时间:", 0), 0u);
}

TEST_F(HallOfFameInWorld, TheHubsPageCountsTheChallengesLeftAfterAStage) {
    open(EventType::OPEN_CLOSE_HALL_OF_FAME_VIEW);
    tap("challenge");
    ASSERT_TRUE(advanceUntil([] { return currentMap() == STAGE_102_MAP; }));
    settle();
    killAll();
    ASSERT_TRUE(advanceUntil([] { return PanelRegistry::find("HallOfFameFinishView")->isOpen(); }));
    tap("confirm");
    ASSERT_TRUE(advanceUntil([] { return currentMap() != STAGE_102_MAP; }));
    closePanel(EventType::OPEN_CLOSE_HALL_OF_FAME_VIEW);

    open(EventType::OPEN_CLOSE_DOMINATE_VIEW);
    tap("名人堂");
    settle();
    EXPECT_EQ(textOf("times"), "剩余挑战次数：2");
}

}  // namespace

}  // namespace hallOfFameInWorldTest
