/*
 * Plays the realm-token gems against the development server, so a panel tap, the server's answer
 * and the role's state are checked together. The instance tests enter through the fixture's
 * challenge() and compare the reward count taken beforehand with the count after a kill, a full
 * bag or a timeout. The last test inlays a gem and compares the role's figures before and after.
 */
#include "devserver/domains/Bag.h"
#include "devserver/domains/Roles.h"
#include "features/mail/server/Letters.h"
#include "game/role/RoleModel.h"
#include "support/ChallengeFixture.h"
#include "support/RoleFigures.h"
#include "tables/itemVO.h"

namespace gemstoneInWorldTest {

namespace {

constexpr int64_t FIRST_REALM_MAP = 56011, FIRST_REALM_REWARD = 910002;
constexpr int64_t ATTACK_GEM_2 = 6015002;  // the veteran's bag holds three, its realm token none

class GemstoneInWorld : public ChallengePlay {
protected:
    /// From the gem panel's realm button to the first realm-token instance.
    void challenge() {
        // ASSERT_TRUE ends this helper, not the test that called it; the test goes on and its own
        // checks then fail.
        open(EventType::OPEN_CLOSE_GEMSTONE_VIEW);
        tap("境界副本");
        settle();
        tap("go");
        ASSERT_TRUE(advanceUntil([] { return currentMap() == FIRST_REALM_MAP; }));
        settle();
    }

    // Counts in the server's bag, so a reward that the client merely displays does not pass.
    int64_t rewards() { return devserver::Bag::count(player(), FIRST_REALM_REWARD); }
};

TEST_F(GemstoneInWorld, TheRealmBossWaitsInItsInstanceAndItsKillPaysTheTokenOnce) {
    const int64_t before = rewards();
    challenge();
    EXPECT_TRUE(shows("境界令牌副本")) << "the side panel stands in the instance";
    EXPECT_EQ(domain<devserver::Monsters>().countAlive(*domain<devserver::Maps>().copyOf(player())), 1);
    EXPECT_EQ(rewards(), before) << "nothing is won before the boss falls";

    killAll();
    ASSERT_TRUE(advanceUntil([&] { return rewards() == before + 1; }));
    // Time runs on after the first reward, so that a second payout would show in the next check.
    advance(2);
    EXPECT_EQ(rewards(), before + 1);
}

TEST_F(GemstoneInWorld, AFullBagGetsTheRealmTokenByMail) {
    constexpr int64_t ARMOUR = 1021003;
    const int64_t before = rewards();
    challenge();
    // With no cell free the reward cannot enter the bag. The assertion inside also ends the loop
    // if an add fails, which would otherwise never finish.
    while (devserver::Bag::container(player()).freeCells() > 0)
        ASSERT_TRUE(domain<devserver::Bag>().add(player(), ARMOUR));

    killAll();
    // A reference to the inbox's own list, so the wait below sees a letter that arrives later.
    const auto& letters = devserver::Letters::inbox(player()).letters();
    ASSERT_TRUE(advanceUntil([&] { return !letters.empty(); }));
    advance(2);
    EXPECT_EQ(rewards(), before);
    ASSERT_EQ(letters.size(), 1) << "one letter, once a run";
    EXPECT_EQ(letters[0].title(), "境界令牌副本奖励");
    ASSERT_EQ(letters[0].goods_size(), 1);
    EXPECT_EQ(letters[0].goods(0).key(), FIRST_REALM_REWARD);
    EXPECT_EQ(letters[0].goods(0).val(), 1);
}

TEST_F(GemstoneInWorld, ARealmBossLeftStandingForThirtySecondsSendsTheRoleBack) {
    const int64_t before = rewards();
    challenge();
    // One second past the thirty that the boss may stand.
    skip(31);
    ASSERT_TRUE(advanceUntil([] { return currentMap() != FIRST_REALM_MAP; }, 10));
    EXPECT_FALSE(shows("境界令牌副本"));
    EXPECT_EQ(rewards(), before);
}

// A gem inlaid into the realm token adds the attack of the role's class that its item row names, on the server and
// on the head.
TEST_F(GemstoneInWorld, AnInlaidGemAddsItsAttackToTheRole) {
    const auto& gem = gameconfig::itemVO().at(ATTACK_GEM_2);
    open(EventType::OPEN_CLOSE_GEMSTONE_VIEW);
    // Figures and inlaid count are taken before the tap, since both serve as the base of the
    // comparison.
    const RoleFigures before = RoleFigures::ofServer(player());
    const int inlaid = devserver::Roles::of(player()).hidden_equips_size();
    // The first "镶嵌" on screen is the tab, the second the button.
    tap("镶嵌", 2);
    settle();
    ASSERT_EQ(devserver::Roles::of(player()).hidden_equips_size(), inlaid + 1);
    const int category = myRole().attr().category();
    const int64_t attack = category == 1 ? gem.attack() : category == 2 ? gem.magic() : gem.daoshu();
    // Without this, a row with no attack for the class would make the expected gain zero and the
    // comparison meaningless.
    EXPECT_GT(attack, 0);
    expectGained(player(), before, {.attack = attack});
}

}  // namespace

}  // namespace gemstoneInWorldTest
