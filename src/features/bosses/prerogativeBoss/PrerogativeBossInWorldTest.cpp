/*
 * Plays a prerogative-boss run from the hall's tab to the reward against the development server,
 * checking the map, the single monster and the side panel on the way.
 */
#include "config/InstanceMaps.h"
#include "devserver/domains/Monsters.h"
#include "engine/Node.h"
#include "support/ChallengeFixture.h"
#include "ui/windows/PanelOpener.h"

namespace prerogativeBossInWorldTest {

namespace {

constexpr int PREROGATIVE_TAB = 4;

using PrerogativeBossInWorld = ChallengePlay;

bool rewardOffered() {
    return PanelRegistry::find("RewardConfirmView")->isOpen();
}

TEST_F(PrerogativeBossInWorld, TheBossOfTheRolesCardWaitsOnItsMapAndItsDeathBringsTheReward) {
    openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = PREROGATIVE_TAB});
    settle();
    tap("进入副本");
    ASSERT_TRUE(advanceUntil([] { return currentMap() == PREROGATIVE_BOSS_MAP_ID; }));
    // Lets the run go on a little, so that a reward offered too early would show.
    advance(2);
    EXPECT_FALSE(rewardOffered()) << "nothing is won before the boss falls";
    // Exactly one monster must live in the player's own copy of the map.
    EXPECT_EQ(domain<devserver::Monsters>().countAlive(*domain<devserver::Maps>().copyOf(player())), 1);
    const Node* kills = find("kills");
    ASSERT_TRUE(kills && kills->getParent());
    EXPECT_TRUE(kills->getParent()->getWorldBox().contains(kills->getWorldBox()))
        << "the boss's long name (" << textOf("kills") << ") wraps within the side panel";

    // The boss's death is the only step between no reward and the reward awaited next.
    killAll();
    ASSERT_TRUE(advanceUntil(rewardOffered));
}

}  // namespace

}  // namespace prerogativeBossInWorldTest
