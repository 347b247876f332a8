/*
 * Plays the fireworks instance from the hub's page through to the server's rewards, with the clock
 * set inside or outside the opening hours. The cases cover repeated shows, a full bag and a
 * refused entry.
 */
#include "config/InstanceMaps.h"
#include "devserver/domains/Bag.h"
#include "proto/jieri_xqyh.send.h"
#include "support/FullBag.h"
#include "support/HolidayHubTest.h"

namespace fireworksTest {

namespace {

using testing::AnyOf;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

constexpr int64_t FIREWORKS = 108;
// The same three items as the server's reward table.
constexpr int64_t REWARDS[] = {20503005, 20503006, 20503004};

class Fireworks : public HolidayHubTest {
protected:
    // A show gives one of the three at random, so the tests watch their sum rather than a single
    // item.
    int64_t rewardsInBag() {
        int64_t count = 0;
        for (const int64_t item : REWARDS) count += devserver::Bag::count(player(), item);
        return count;
    }
};

TEST_F(Fireworks, ThePageEntersTheInstanceWhereEachShowGivesAReward) {
    setClock("12:00");
    openHub(FIREWORKS);
    // Taken before entering, because the first show gives its reward on arrival.
    const int64_t before = rewardsInBag();
    tap("进入副本");
    ASSERT_TRUE(advanceUntilOn(HOLIDAY_FIREWORKS_MAP_ID));
    settle();
    EXPECT_THAT(panels(), Not(Contains("MiscActivityView")));
    EXPECT_THAT(panels(), Contains("ShowFireWorkEffect")) << "the first show goes up as the role arrives";
    EXPECT_EQ(rewardsInBag(), before + 1);

    // The show ends by its own count, and the next goes up after it.
    advance(35);
    // 35 seconds is past the show's own 30 and short of the 45 after which the server sends the
    // next one.
    EXPECT_THAT(panels(), Not(Contains("ShowFireWorkEffect")));
    ASSERT_TRUE(advanceUntil([this, before] { return rewardsInBag() == before + 2; }));
    settle();
    EXPECT_THAT(panels(), Contains("ShowFireWorkEffect"));
}

TEST_F(Fireworks, AShowsRewardThatAFullBagHasNoRoomForComesByMail) {
    setClock("12:00");
    openHub(FIREWORKS);
    // A fatal failure inside a helper only leaves the helper; this wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(
        fillBag(domain<devserver::Bag>(), player(), std::vector<int64_t>(std::begin(REWARDS), std::end(REWARDS))));
    tap("进入副本");
    ASSERT_TRUE(advanceUntilOn(HOLIDAY_FIREWORKS_MAP_ID));
    settle();
    EXPECT_EQ(rewardsInBag(), 0);
    // Exactly one letter is expected, for whichever item was drawn.
    EXPECT_THAT(mailed(player()),
                ElementsAre(AnyOf("烟花副本奖励 20503005×1", "烟花副本奖励 20503006×1", "烟花副本奖励 20503004×1")));
}

TEST_F(Fireworks, OutsideItsHoursThePageOffersNoEntryAndTheServerRefusesOne) {
    // Half an hour after the instance closes at 22:00.
    setClock("22:30");
    openHub(FIREWORKS);
    requests();
    tap("进入副本");
    EXPECT_THAT(requests(), Not(Contains("m_jieri_xqyh_enter_tos"))) << "the entry waits greyed";

    // A page left open from before ten o'clock asks all the same, and hears why not.
    send::m_jieri_xqyh_enter_tos();
    settle();
    EXPECT_THAT(toasts(), Contains("活动尚未开启"));
    EXPECT_NE(gameGlobal().map.mapId, HOLIDAY_FIREWORKS_MAP_ID);
}

}  // namespace

}  // namespace fireworksTest
