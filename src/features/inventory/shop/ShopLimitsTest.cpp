/*
 * Runs a server and a local peer in one process and checks, through real shop messages, that a
 * purchase limit and the stock count hold within a day and start afresh after midnight.
 */
#include <gmock/gmock.h>

#include "base/Clock.h"
#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Accounts.h"
#include "proto/shop.pb.h"

namespace shopLimitsTest {

namespace {

using namespace devserver;

/// Three a day of a goods that the shop has a hundred of.
constexpr int64_t SHOP = 1010, GOODS = 1010004;

TEST(ShopLimits, TheServerKeepsTheDailyLimitAndTheStockLeftUntilMidnight) {
    Server server;
    LocalPeer peer(server);
    Player& veteran = server.domain<Accounts>().veteran();
    peer.play(veteran);
    const auto buy = [&](int num) {
        moxproto::m_shop_buy_tos request;
        request.set_buy_itemid(GOODS);
        request.set_buy_num(num);
        peer.send(request);
        const auto replies = peer.take<moxproto::m_shop_buy_toc>();
        // -1 marks a missing reply, which keeps it apart from 0 for success.
        return replies.empty() ? -1 : replies[0].err_code();
    };
    const auto stockLeft = [&] {
        moxproto::m_shop_items_tos request;
        request.set_shop_id(SHOP);
        peer.send(request);
        const auto list = peer.take<moxproto::m_shop_items_toc>().at(0);
        // The reply's lists run in parallel, so the position of the goods in sale_list also finds
        // its amount and time.
        const auto at = std::ranges::find(list.sale_list(), GOODS) - list.sale_list().begin();
        return std::pair(list.amount_list(at), list.time_list(at));
    };

    EXPECT_EQ(buy(2), 0);
    // 2 already bought and 2 more make 4, above the limit of 3. The stock of 98 below shows that
    // the refused purchase was not counted.
    EXPECT_EQ(buy(2), 17);
    const int64_t untilMidnight = server.calendar().tomorrow() - server.calendar().now();
    EXPECT_EQ(stockLeft(), std::make_pair(int64_t{98}, untilMidnight));
    Clock::advance(static_cast<double>(server.calendar().tomorrow() - server.calendar().now()));
    // The full three are allowed again, and the stock is 100 - 3 = 97 rather than 95.
    EXPECT_EQ(buy(3), 0);
    EXPECT_EQ(stockLeft().first, 97);
}

}  // namespace

}  // namespace shopLimitsTest
