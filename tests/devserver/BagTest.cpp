/*
 * Checks the bag's rules for giving, taking and storing goods, working on the server's domains
 * directly and, where a login or a message matters, through a local peer. Tests shrink the number
 * of opened cells to make the bag full or nearly full, then compare counts or the serialized
 * content to prove that a refused operation changed nothing. Two special routes are covered too:
 * goods that go to the mail when a script's reward finds no room, and strengthening stones, which
 * are kept as a number on the role instead of in cells.
 */
#include "devserver/domains/Bag.h"

#include <gtest/gtest.h>

#include "base/Containers.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/core/LocalPeer.h"
#include "devserver/core/Scripts.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/Roles.h"
#include "features/mail/server/Letters.h"
#include "game/items/ItemConstant.h"
#include "proto/example.pb.h"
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
    // A reference to the player's own daily counter, so what giveOnce records in it is visible
    // here without reading it again.
    int64_t& taken = player.daily("bagTest.claimed");
    const std::vector<config::Item> reward{{BAG_TEST_TICKET, 2, true}, {BAG_TEST_OTHER_TICKET, 1, true}};
    const auto given = [&] {
        return Counts{Bag::count(player, BAG_TEST_TICKET), Bag::count(player, BAG_TEST_OTHER_TICKET)};
    };

    EXPECT_EQ(bag.giveOnce(player, taken, reward, false), ERR_CONDITION_NOT_MET);
    // Room for one of the two stacks: neither is given, and the claim is not counted.
    Container cells = Bag::container(player);
    const int opened = cells.opened();
    // Leaves exactly one free cell, while two different tickets need one each. Giving the first
    // and failing on the second would show up in the counts below.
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
    // The condition is not met either, yet the answer is that the reward was already fetched,
    // which shows that the claim is looked at first.
    EXPECT_EQ(bag.giveOnce(player, taken, reward, false), ERR_ALREADY_FETCHED);
    EXPECT_EQ(given(), Counts(2, 1));
}

TEST(DevserverBag, FitsAnswersAsAddWouldOnceWhatIsTakenIsOutAndChangesNothing) {
    Server server{{.openingDay = 1}};
    Bag& bag = server.domain<Bag>();
    Player& player = server.domain<Accounts>().create("fitter", {"试装"});
    constexpr int64_t PIECE = 1021003;  // one a cell
    ASSERT_TRUE(bag.add(player, BAG_TEST_TICKET, 2));
    Container cells = Bag::container(player);
    // Set after the tickets are in, so that their stack counts as used and one cell is free.
    cells.setOpened(cells.goods().size() + 1);
    // Goods to be taken can be named by their own id or by their type. The id is looked up here so
    // that the cases below can try both.
    const int64_t tickets = findIf(Bag::container(player).goods(), [](const Goods& each) {
                                return each.typeid_() == BAG_TEST_TICKET;
                            })->id();
    const std::string before = Bag::content(player).SerializeAsString();
    const int64_t made = player.counters["goods made"];

    // Starts from one stack of 2 tickets and one free cell. Tickets of the same binding join the
    // stack and need no cell, so a piece still fits beside them; bound ones need a cell of their
    // own. Taking both tickets frees a second cell for two pieces, but taking one leaves the stack
    // in place and the second piece has nowhere to go.
    const struct {
        const char* what;
        std::vector<config::Item> items;
        std::vector<Bag::Taken> taken;
        bool fits;
    } cases[] = {
        {"one piece into the free cell", {{PIECE, 1}}, {}, true},
        {"two pieces, one cell", {{PIECE, 2}}, {}, false},
        {"tickets onto their stack", {{BAG_TEST_TICKET, 5}, {PIECE, 1}}, {}, true},
        {"tickets of another binding", {{BAG_TEST_TICKET, 5, true}, {PIECE, 1}}, {}, false},
        {"the whole stack taken by its id", {{PIECE, 2}}, {{.id = tickets, .num = 2}}, true},
        {"the whole stack taken by its type", {{PIECE, 2}}, {{.typeId = BAG_TEST_TICKET, .num = 2}}, true},
        {"part of the stack taken", {{PIECE, 2}}, {{.id = tickets, .num = 1}}, false},
        {"an item that no table has", {{1, 1}}, {}, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        EXPECT_EQ(bag.fits(player, each.items, each.taken), each.fits);
        EXPECT_EQ(Bag::content(player).SerializeAsString(), before);
        // Trying out an addition must not use up ids either, or a mere question would change what
        // later goods are called.
        EXPECT_EQ(player.counters["goods made"], made) << "the next goods keep the ids they would have had";
    }
    // The real additions confirm two of the answers above. The refused one comes first: had it
    // placed one of its two pieces, the cell would be gone and the next addition would fail.
    EXPECT_FALSE(bag.add(player, {{PIECE, 2}}));
    EXPECT_TRUE(bag.add(player, {{BAG_TEST_TICKET, 5}, {PIECE, 1}}));
}

TEST(DevserverBag, AScriptsGoodsThatAFullBagCannotTakeComeByMail) {
    Server server{{.openingDay = 1}};
    // Removes the scripts already loaded, so that the rule below is the one that answers the
    // message.
    server.scripts().clear();
    server.scripts().add("test", R"(
        rule { when { m_example_fetch_tos {} } limit { daily: "claims" most: 1 } give: "22700101|2|1"
               send { m_example_fetch_toc {} } })");
    server.scripts().checkAll();
    Player& player = server.domain<Accounts>().create("scripted", {"照本"});
    LocalPeer peer{server};
    peer.play(player);
    Container cells = Bag::container(player);
    // As many opened cells as there are goods: the bag is full. It holds no stack that the tickets
    // could join, so they must go elsewhere.
    cells.setOpened(cells.goods().size());
    const std::string before = Bag::content(player).SerializeAsString();

    peer.send(moxproto::m_example_fetch_tos());
    // The reply still arrives, so a full bag does not make the rule fail. The unchanged content
    // and the single letter then show that the goods went to the mail and were not given twice.
    ASSERT_EQ(peer.take<moxproto::m_example_fetch_toc>().size(), 1u);
    EXPECT_EQ(Bag::content(player).SerializeAsString(), before);
    const auto& letters = Letters::inbox(player).letters();
    ASSERT_EQ(letters.size(), 1);
    ASSERT_EQ(letters[0].goods_size(), 1);
    EXPECT_EQ(letters[0].goods(0).key(), BAG_TEST_TICKET);
    EXPECT_EQ(letters[0].goods(0).val(), 2);
}

// Strengthening stones are the role's count, which the forge reads: a reward of them adds to it even into a full bag,
// and whatever spends them as goods spends the count, all or none.
TEST(DevserverBag, StonesGivenOrSpentAsGoodsAreTheRolesCount) {
    Server server{{.openingDay = 1}};
    Bag& bag = server.domain<Bag>();
    Player& player = server.domain<Accounts>().create("stones", {"强化"});
    const auto stones = [&] { return Roles::of(player).attr().strong(); };
    const int64_t held = stones();
    Container cells = Bag::container(player);
    // No cell is free, so the stones can be accepted only because they need none.
    cells.setOpened(cells.goods().size());
    const std::string before = Bag::content(player).SerializeAsString();

    ASSERT_TRUE(bag.fits(player, {{ItemId::RECYCLE_STONE, 22, true}}));
    ASSERT_TRUE(bag.add(player, ItemId::RECYCLE_STONE, 22, true));
    EXPECT_EQ(stones(), held + 22);
    EXPECT_EQ(Bag::count(player, ItemId::RECYCLE_STONE), held + 22);
    EXPECT_EQ(Bag::content(player).SerializeAsString(), before);

    // One more than the role has. The request is refused outright, and the count stays at held +
    // 22 instead of dropping to zero.
    EXPECT_FALSE(bag.remove(player, ItemId::RECYCLE_STONE, held + 23));
    EXPECT_EQ(stones(), held + 22);
    EXPECT_TRUE(bag.remove(player, ItemId::RECYCLE_STONE, 20));
    EXPECT_EQ(stones(), held + 2);
}

// An older save kept the stones as goods, in the bag and in the warehouse: entering the game turns them into the
// count, once.
TEST(DevserverBag, StoneGoodsOfAnOlderSaveBecomeTheCountOnEnteringTheGame) {
    Server server{{.openingDay = 1}};
    Player& player = server.domain<Accounts>().create("old save", {"旧档"});
    const int64_t held = Roles::of(player).attr().strong();
    // Puts the goods straight into the containers, because Bag::add would have raised the role's
    // count at once and left nothing to convert. Two stacks in the bag and one in the warehouse
    // make 22 + 8 + 5 = 35.
    for (const auto& [bagId, num] : {std::pair{BAG_ID_MAIN, 22}, {BAG_ID_MAIN, 8}, {BAG_ID_DEPOT, 5}})
        ASSERT_TRUE(Bag::container(player, bagId).put(Bag::make(player, {ItemId::RECYCLE_STONE, num, true})));
    ASSERT_TRUE(Bag::container(player).put(Bag::make(player, {BAG_TEST_TICKET, 3})));

    // The peer goes out of scope after each pass, so the second pass enters the game anew. The
    // count must still be held + 35, not held + 70, and the 3 tickets show that other goods are
    // left alone.
    for (const int login : {1, 2}) {
        SCOPED_TRACE(login);
        LocalPeer peer{server};
        peer.play(player);
        EXPECT_EQ(Roles::of(player).attr().strong(), held + 35);
        for (const int bagId : {BAG_ID_MAIN, BAG_ID_DEPOT})
            EXPECT_EQ(Bag::container(player, bagId).count(ItemId::RECYCLE_STONE), 0);
        EXPECT_EQ(Bag::count(player, BAG_TEST_TICKET), 3);
    }
}

}  // namespace

}  // namespace bagTest
