#include "devserver/domains/Bag.h"

#include <gtest/gtest.h>

#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Accounts.h"
#include "support/Sandbox.h"

namespace bagTest {

namespace {

using namespace devserver;

/// How many of the two tickets the bag holds.
using Counts = std::pair<int64_t, int64_t>;
constexpr int64_t BAG_TEST_TICKET = 22700101, BAG_TEST_OTHER_TICKET = 22700102;

TEST(DevserverBag, AOnceRewardIsGivenWholeAfterItsConditionAndNeverTwice) {
    Server server{{.openingDay = 1}};
    Bag& bag = server.domain<Bag>();
    Player& player = server.domain<Accounts>().create("claimer", {"领奖"});
    int64_t& taken = player.daily("bagTest.claimed");
    const std::vector<config::Item> reward{{BAG_TEST_TICKET, 2, true}, {BAG_TEST_OTHER_TICKET, 1, true}};
    const auto given = [&] {
        return Counts{Bag::count(player, BAG_TEST_TICKET), Bag::count(player, BAG_TEST_OTHER_TICKET)};
    };

    EXPECT_EQ(bag.giveOnce(player, taken, reward, false), ERR_CONDITION_NOT_MET);
    // Room for one of the two stacks: neither is given, and the claim is not counted.
    Container cells = Bag::container(player);
    const int opened = cells.opened();
    cells.setOpened(cells.goods().size() + 1);
    EXPECT_EQ(bag.giveOnce(player, taken, reward), ERR_BAG_POS_NOT_ENOUGH);
    EXPECT_EQ(taken, 0);
    EXPECT_EQ(given(), Counts(0, 0));

    cells.setOpened(opened);
    EXPECT_EQ(bag.giveOnce(player, taken, reward), 0);
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(given(), Counts(2, 1));
    // Taken comes before any other reason, and gives nothing more.
    EXPECT_EQ(bag.giveOnce(player, taken, reward), ERR_ALREADY_FETCHED);
    EXPECT_EQ(bag.giveOnce(player, taken, reward, false), ERR_ALREADY_FETCHED);
    EXPECT_EQ(given(), Counts(2, 1));
}

}  // namespace

}  // namespace bagTest
