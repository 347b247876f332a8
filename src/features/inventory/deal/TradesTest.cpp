/*
 * Runs whole trades against the development server, with both players sending real messages, and
 * compares their money and goods afterwards. One test lets a trade go through, the other spoils an
 * offer between lock and confirmation and expects nothing to change hands.
 */
#include <gmock/gmock.h>

#include <functional>

#include "devserver/domains/Bag.h"
#include "devserver/domains/Roles.h"
#include "proto/deal.pb.h"
#include "support/TradingRoles.h"

namespace tradesTest {

namespace {

using namespace devserver;
using namespace moxproto;

constexpr int64_t TRADES_TEST_GEM_BAG = 22700102;

/// Two roles who have agreed to trade, the seller holding a gem bag and the buyer 500 diamonds.
struct Trade : TradingRoles {
    Trade() {
        EXPECT_TRUE(server_.domain<Bag>().add(seller_, TRADES_TEST_GEM_BAG));
        server_.domain<Roles>().addMoney(buyer_, MONEY_TYPE_GOLD, 500);
    }

    // Looks the item up anew on each call and gives 0 once the seller no longer holds it.
    int64_t gem() const {
        const auto& held = Bag::container(seller_).goods();
        const auto found = std::ranges::find(held, TRADES_TEST_GEM_BAG, &Goods::typeid_);
        return found == held.end() ? 0 : found->id();
    }
    void lockBoth() {
        m_exchange_lock_tos goods;
        goods.add_goods(gem());
        sellerPeer_.send(goods);
        m_exchange_lock_tos money;
        // All the buyer has, so any spending after the lock leaves the offer uncovered.
        money.set_gold(500);
        buyerPeer_.send(money);
    }
    void confirmBoth() {
        sellerPeer_.send(m_exchange_confirm_tos());
        // The second confirmation is the one that carries out the trade or fails it.
        buyerPeer_.send(m_exchange_confirm_tos());
    }
};

TEST(Trades, ExchangeWhatWasLocked) {
    Trade trade;
    trade.lockBoth();
    trade.confirmBoth();
    EXPECT_EQ(Roles::money(trade.seller_, MONEY_TYPE_GOLD), 500);
    EXPECT_EQ(Roles::money(trade.buyer_, MONEY_TYPE_GOLD), 0);
    EXPECT_EQ(Bag::count(trade.buyer_, TRADES_TEST_GEM_BAG), 1);
}

TEST(Trades, CheckBothOffersAgainAtConfirmation) {
    const std::vector<std::pair<const char*, std::function<void(Trade&)>>> spoilers = {
        {"money spent after locking", [](Trade& t) { t.server_.domain<Roles>().pay(t.buyer_, MONEY_TYPE_GOLD, 500); }},
        {"goods destroyed after locking", [](Trade& t) { t.server_.domain<Bag>().take(t.seller_, t.gem()); }},
    };
    for (const auto& [what, spoil] : spoilers) {
        Trade trade;
        trade.lockBoth();
        const int64_t sellerGold = Roles::money(trade.seller_, MONEY_TYPE_GOLD);
        spoil(trade);
        // Taken after the spoiling, so the baseline is 0 where the money was spent and 500 where
        // the goods were destroyed.
        const int64_t buyerGoldSpoiled = Roles::money(trade.buyer_, MONEY_TYPE_GOLD);
        trade.confirmBoth();
        const auto answers = trade.buyerPeer_.take<m_exchange_confirm_toc>();
        ASSERT_FALSE(answers.empty()) << what;
        // The buyer first hears that the seller confirmed, which succeeds; the failure is the last
        // answer.
        EXPECT_FALSE(answers.back().succ()) << what;
        EXPECT_EQ(Roles::money(trade.seller_, MONEY_TYPE_GOLD), sellerGold) << what;
        EXPECT_EQ(Roles::money(trade.buyer_, MONEY_TYPE_GOLD), buyerGoldSpoiled) << what;
        EXPECT_EQ(Bag::count(trade.buyer_, TRADES_TEST_GEM_BAG), 0) << what;
    }
}

}  // namespace

}  // namespace tradesTest
