/*
 * Plays the rebirth boss against the development server: entering from the boss hall, killing,
 * claiming, and losing by time. The tests act through buttons and events, then compare the screen
 * with the role data that the server holds. A test must call challenge before killAll, and must
 * wait for the claim box before it taps a claim. Replies take time to arrive, which is why the
 * waits use advanceUntil.
 */
#include "config/derived/Bosses.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Roles.h"
#include "gallery/Screen.h"
#include "runtime/screen/LayerManager.h"
#include "support/ChallengeFixture.h"
#include "tables/levelVO.h"
#include "tables/zhuansheng_boss.h"
#include "ui/basics/RedPoint.h"
#include "ui/tabs/TabBar.h"
#include "ui/windows/PanelOpener.h"

namespace gradeBossInWorldTest {

namespace {

using testing::Contains;

constexpr int64_t FIRST_REBIRTH_MAP = 620007;
constexpr int REBIRTH_TAB = 5;

class GradeBossInWorld : public ChallengePlay {
protected:
    // Enters as a player does, through the hall's rebirth tab, and returns once the map has
    // changed. A failed ASSERT ends only this helper, so the calling test goes on from wherever it
    // stands.
    void challenge() {
        openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = REBIRTH_TAB});
        settle();
        tap("enter");
        ASSERT_TRUE(advanceUntil([] { return currentMap() == FIRST_REBIRTH_MAP; }));
        settle();
    }

    static bool isOpen(const char* panel) { return PanelRegistry::find(panel)->isOpen(); }

    int level() { return devserver::Roles::of(player()).attr().level(); }

    /// All the experience that the role has gained, over the levels it has passed.
    int64_t lifetimeExp() {
        const auto& attr = devserver::Roles::of(player()).attr();
        // Passing a level uses up its experience, so the bare value can fall after a large reward.
        // At level 3 with 50 in hand, the sum is 50 plus what levels 1 and 2 needed.
        int64_t exp = attr.exp();
        for (int passed = 1; passed < attr.level(); ++passed) exp += gameconfig::levelVO().at(passed).exp();
        return exp;
    }
};

TEST_F(GradeBossInWorld, TheKillIsToldAndTheDaysOneChallengeIsSpent) {
    challenge();
    EXPECT_EQ(textOf("kill"), "击杀灵魔真神（0/1）");
    killAll();
    ASSERT_TRUE(advanceUntil([] { return isOpen("GradeBossFetchView"); }));
    EXPECT_EQ(textOf("kill"), "击杀灵魔真神（1/1）");
    EXPECT_THAT(toasts(), Contains("成功击杀，请领取奖励！"));
    const int before = level();
    tap("领取奖励");
    ASSERT_TRUE(advanceUntil([] { return !isOpen("GradeBossFetchView"); }));
    EXPECT_GT(level(), before) << "58,329,000 experience take the veteran up";

    dispatchEvent<EventType::REQUEST_COMMON_FB_QUIT>();
    ASSERT_TRUE(advanceUntil([] { return currentMap() != FIRST_REBIRTH_MAP; }));
    openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = REBIRTH_TAB});
    settle();
    EXPECT_EQ(textOf("times"), "剩余次数：0");
    tap("今日已挑战");
    // Gives an entry that should not be granted the time to show itself before the map is checked.
    advance(1);
    EXPECT_NE(currentMap(), FIRST_REBIRTH_MAP) << "one challenge a day";
}

/// The boss hall's rebirth tab shows its dot by the challenges left as the server tells them when the role comes into
/// the game, before the tab has ever been opened: none for a role that fought today, one for a role that may fight.
TEST_F(GradeBossInWorld, TheRebirthTabsDotFollowsTheChallengesLeftFromTheRolesEntry) {
    // Sets the day's spent count on the server and forces a new entry into the game, since the dot
    // must follow from what the server tells then.
    const auto comeBackWithChallenges = [this](int64_t spent) {
        player().daily("gradeBoss.challenges") = spent;
        server().dropConnections();
        ASSERT_TRUE(advanceUntil([] { return screen::findTappable("重连"); }, 10));
        tap("重连");
        ASSERT_TRUE(advanceUntil([] { return gameGlobal().alreadyEnterGame; }, 10));
        settle();
        // Opens the hall on another tab, so that the rebirth page cannot be what asks for the
        // number.
        openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = 1});
        settle();
    };
    const auto rebirthTabsDot = [] {
        Node* hall = PanelRegistry::find("BossFBView")->getNode();
        const std::vector<TabBar*> bars = hall ? TabBar::findAll(*hall) : std::vector<TabBar*>{};
        return !bars.empty() && ui::hasRedPoint(bars.front()->getButtonAtIndex(REBIRTH_TAB));
    };
    comeBackWithChallenges(1);
    // The lambda also gives false when the hall or its tab bar is missing, so the tab's caption is
    // checked first.
    ASSERT_TRUE(shows("转生BOSS"));
    EXPECT_FALSE(rebirthTabsDot()) << "today's challenge is spent";
    closePanel(EventType::OPEN_CLOSE_BOSSFB_VIEW);
    comeBackWithChallenges(0);
    EXPECT_TRUE(rebirthTabsDot());
}

TEST_F(GradeBossInWorld, TheMultipliedClaimPaysWhatItsButtonSays) {
    const int64_t reward = gameconfig::zhuansheng_bossByMap().at(FIRST_REBIRTH_MAP).reward_exp();
    struct Case {
        const char* celebration;
        const char* button;
        int64_t times;
    };
    // With the 58,329,000 experience of this map, the claim must pay 291,645,000 during the
    // celebration and 174,987,000 outside it.
    for (const Case& c : {Case{"on", "五倍领取", 5}, Case{"off", "三倍奖励", 3}}) {
        SCOPED_TRACE(c.button);
        ASSERT_EQ(
            domain<devserver::GameMaster>().run(player(), fmt::format("icon QINGDIAN_ACTIVITY {}", c.celebration)), "");
        domain<devserver::Roles>().setLevel(player(), 300);
        // Cleared in each round, because the first round spends the day's one challenge and the
        // second needs it again.
        player().daily("gradeBoss.challenges") = 0;
        settle();
        challenge();
        killAll();
        ASSERT_TRUE(advanceUntil([] { return isOpen("GradeBossFetchView"); }));
        // Read after the kill, so that only the claim lies between the two readings.
        const int64_t before = lifetimeExp();
        tap(c.button);
        ASSERT_TRUE(advanceUntil([] { return !isOpen("GradeBossFetchView"); }));
        EXPECT_EQ(lifetimeExp() - before, reward * c.times);
        dispatchEvent<EventType::REQUEST_COMMON_FB_QUIT>();
        ASSERT_TRUE(advanceUntil([] { return currentMap() != FIRST_REBIRTH_MAP; }));
    }
}

// The box says "消耗…元宝": the multiplied claim takes the row's ingots (bound ones first), not diamonds, and where
// they lack it says so, leaving the claim offered.
TEST_F(GradeBossInWorld, TheMultipliedClaimCostsTheIngotsItsBoxShows) {
    const int64_t cost = gameconfig::zhuansheng_bossByMap().at(FIRST_REBIRTH_MAP).jieri_mult();
    auto& attr = *devserver::Roles::of(player()).mutable_attr();
    attr.set_silver_bind(0);
    // One ingot short in all. The single bound ingot added further down makes up exactly the cost,
    // so both purses must end at 0.
    attr.set_silver(cost - 1);
    challenge();
    killAll();
    ASSERT_TRUE(advanceUntil([] { return isOpen("GradeBossFetchView"); }));
    const auto diamonds = std::pair{attr.gold(), attr.gold_bind()};
    tap("multiple");
    settle();
    EXPECT_THAT(toasts(), Contains("元宝不足"));
    EXPECT_TRUE(isOpen("GradeBossFetchView"));

    attr.set_silver_bind(1);
    tap("multiple");
    ASSERT_TRUE(advanceUntil([] { return !isOpen("GradeBossFetchView"); }));
    EXPECT_EQ(attr.silver_bind(), 0);
    EXPECT_EQ(attr.silver(), 0);
    EXPECT_EQ(std::pair(attr.gold(), attr.gold_bind()), diamonds);
}

TEST_F(GradeBossInWorld, TheKillsToastRisesClearOfTheClaimBox) {
    challenge();
    killAll();
    ASSERT_TRUE(advanceUntil([] { return isOpen("GradeBossFetchView"); }));
    const Node& box = *PanelRegistry::find("GradeBossFetchView")->getNode();
    ASSERT_THAT(toasts(), Contains("成功击杀，请领取奖励！"));
    // The toast comes with the box and rises for a second: on the box's buttons, it hid what they offer.
    int seen = 0;
    // Twenty steps of 0.05 cover the one second for which the toast rises.
    for (int step = 0; step < 20; ++step) {
        LayerManager::alertLayer().forEachNode([&](Node& toast) {
            if (toast.getName() != "toast" || !toast.isShown()) return;
            ++seen;
            EXPECT_FALSE(toast.getWorldBox().intersects(box.getWorldBox())) << step;
        });
        advance(0.05);
    }
    // Had no toast been seen, the loop would have passed without comparing anything.
    EXPECT_GT(seen, 0);
}

TEST_F(GradeBossInWorld, TheTimeRunningOutIsADefeat) {
    challenge();
    // Nobody strikes the boss here: the passing of time must be enough to bring the defeat.
    skip(1801);
    ASSERT_TRUE(advanceUntil([] { return isOpen("GradeBossFinishView"); }));
    EXPECT_TRUE(shows("胜败乃兵家常事，少侠可从头来过"));
}

}  // namespace

}  // namespace gradeBossInWorldTest
