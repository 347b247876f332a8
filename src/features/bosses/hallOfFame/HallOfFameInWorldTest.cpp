/*
 * Plays the trial through its panels against the development server's world: the tests tap buttons
 * by name, let the world advance, and check both the texts shown and the map the role stands on.
 * enterTheStage() and winIt() carry the veteran from the stage list to the victory panel. Both
 * return an assertion result, so a caller wraps them in ASSERT_TRUE to stop at the first step that
 * fails.
 */
#include "config/InstanceMaps.h"
#include "devserver/domains/Bag.h"
#include "engine/Node.h"
#include "features/mail/server/Letters.h"
#include "support/ChallengeFixture.h"
#include "ui/windows/PanelOpener.h"

namespace hallOfFameInWorldTest {

namespace {

// The veteran's current stage is fought on the first map and the stage after it on the second.
constexpr int64_t STAGE_102_MAP = 510003, STAGE_201_MAP = 510004;

/// The veteran, who has cleared two stages, at the third.
class HallOfFameInWorld : public ChallengePlay {
protected:
    /// Challenges the current stage from the stage list and stands on its map.
    ::testing::AssertionResult enterTheStage() {
        open(EventType::OPEN_CLOSE_HALL_OF_FAME_VIEW);
        tap("challenge");
        // The map changes only some time after the tap, so the world is advanced until it does;
        // running out of time becomes a failure with its own message.
        if (!advanceUntil([] { return currentMap() == STAGE_102_MAP; }))
            return ::testing::AssertionFailure() << "the role never reached the stage";
        // Lets what the arrival set going finish before a test reads the side panel.
        settle();
        return ::testing::AssertionSuccess();
    }
    /// Kills the stage's boss and waits for the victory.
    ::testing::AssertionResult winIt() {
        killAll();
        if (!advanceUntil([] { return PanelRegistry::find("HallOfFameFinishView")->isOpen(); }))
            return ::testing::AssertionFailure() << "no victory";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(HallOfFameInWorld, TheVeteranClearsTheCurrentStageAndClimbsOn) {
    open(EventType::OPEN_CLOSE_HALL_OF_FAME_VIEW);
    EXPECT_EQ(textOf("bossName"), "黑战士·统领") << "the veteran has cleared two stages";
    ASSERT_TRUE(enterTheStage());
    EXPECT_TRUE(PanelRegistry::find("HallOfFameInfoView")->isOpen());
    EXPECT_EQ(textOf("condition"), "通关条件:击杀黑战士·统领");

    ASSERT_TRUE(winIt());
    EXPECT_TRUE(shows("首胜奖励:"));
    tap("confirm");
    ASSERT_TRUE(advanceUntil([] { return currentMap() != STAGE_102_MAP; }));

    // The list has been open since before the win, so it is closed and opened again to be built
    // from the new current stage.
    closePanel(EventType::OPEN_CLOSE_HALL_OF_FAME_VIEW);
    open(EventType::OPEN_CLOSE_HALL_OF_FAME_VIEW);
    EXPECT_EQ(textOf("bossName"), "黑战士·长老");
    // rfind() from position 0 is a starts-with check. Only the caption is compared, since the time
    // behind it depends on the run.
    EXPECT_EQ(textOf("fastest").rfind("最快通关时间:", 0), 0u);
}

TEST_F(HallOfFameInWorld, AFullBagGetsTheFirstClearsRewardByMail) {
    constexpr int64_t ARMOUR = 1021003, STAGE_102_REWARD = 21000003;
    ASSERT_TRUE(enterTheStage());
    // One piece of armour goes in per pass until no cell is free. The assertion also ends the loop
    // if an add fails, which would otherwise repeat without end.
    while (devserver::Bag::container(player()).freeCells() > 0)
        ASSERT_TRUE(domain<devserver::Bag>().add(player(), ARMOUR));
    // Counted once the bag is full, so an equal count after the win shows that no part of the
    // reward went into the bag.
    const int64_t held = devserver::Bag::count(player(), STAGE_102_REWARD);

    ASSERT_TRUE(winIt());
    settle();
    EXPECT_EQ(devserver::Bag::count(player(), STAGE_102_REWARD), held);
    const auto& letters = devserver::Letters::inbox(player()).letters();
    // Asserted, not merely expected, because the lines below index the first letter.
    ASSERT_EQ(letters.size(), 1);
    EXPECT_EQ(letters[0].title(), "名人堂奖励");
    ASSERT_EQ(letters[0].goods_size(), 1);
    EXPECT_EQ(letters[0].goods(0).key(), STAGE_102_REWARD);
    EXPECT_EQ(letters[0].goods(0).val(), 1);
}

TEST_F(HallOfFameInWorld, TheNextStageIsFoughtStraightFromTheVictory) {
    ASSERT_TRUE(enterTheStage());
    ASSERT_TRUE(winIt());
    tap("next");
    ASSERT_TRUE(advanceUntil([] { return currentMap() == STAGE_201_MAP; }));
    // Time runs on after the arrival, so that a belated return from the first stage would show in
    // the check below.
    advance(8);
    EXPECT_EQ(currentMap(), STAGE_201_MAP) << "the stage won before does not send the role home from the next";
    EXPECT_EQ(textOf("condition"), "通关条件:击杀黑战士·长老");
}

// A stage entered from the field sends the role back there, not to the main city: its side panel goes all the same.
TEST_F(HallOfFameInWorld, TheSidePanelGoesWithTheStageWhereverTheRoleReturns) {
    world().goTo(SOCIAL_MAP_ID);
    ASSERT_TRUE(advanceUntilOn(SOCIAL_MAP_ID));
    ASSERT_TRUE(enterTheStage());
    ASSERT_TRUE(PanelRegistry::find("HallOfFameInfoView")->isOpen());
    ASSERT_TRUE(winIt());
    tap("confirm");
    ASSERT_TRUE(advanceUntilOn(SOCIAL_MAP_ID));
    settle();
    EXPECT_FALSE(PanelRegistry::find("HallOfFameInfoView")->isOpen());
    EXPECT_FALSE(shows("副本信息"));
}

/// A new role, at its first stage.
class HallOfFameOfANewRole : public ChallengePlay {
protected:
    void SetUp() override {
        enterWorld({.veteran = false, .level = 150});
        settle();
    }
};

TEST_F(HallOfFameOfANewRole, AStageSendsTheRoleBackWhereItEnteredFrom) {
    constexpr int64_t EAST_ROAD = 760001;
    world().goTo(EAST_ROAD);
    ASSERT_TRUE(advanceUntilOn(EAST_ROAD));
    open(EventType::OPEN_CLOSE_HALL_OF_FAME_VIEW);
    tap("challenge");
    ASSERT_TRUE(advanceUntil([] { return currentMap() != EAST_ROAD; }));
    settle();
    // The stage's map is read from the role instead of being named, and the wait below ends on any
    // other map. The last check then tells the field from, say, the main city.
    const int64_t stage = currentMap();
    killAll();
    ASSERT_TRUE(advanceUntil([] { return PanelRegistry::find("HallOfFameFinishView")->isOpen(); }));
    tap("confirm");
    ASSERT_TRUE(advanceUntil([stage] { return currentMap() != stage; }));
    EXPECT_EQ(currentMap(), EAST_ROAD);
}

TEST_F(HallOfFameInWorld, TheHubsPageCountsTheChallengesLeftAfterAStage) {
    ASSERT_TRUE(enterTheStage());
    ASSERT_TRUE(winIt());
    tap("confirm");
    ASSERT_TRUE(advanceUntil([] { return currentMap() != STAGE_102_MAP; }));
    closePanel(EventType::OPEN_CLOSE_HALL_OF_FAME_VIEW);

    // The hub is opened only after the win, so its page has to show a count that already includes
    // this challenge.
    open(EventType::OPEN_CLOSE_DOMINATE_VIEW);
    tap("名人堂");
    settle();
    EXPECT_EQ(textOf("times"), "剩余挑战次数：2");
}

}  // namespace

}  // namespace hallOfFameInWorldTest
