#include <gmock/gmock.h>

#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Payments.h"
#include "proto/cross_mingrentang.pb.h"

namespace crossConsumeServerTest {

namespace {

using namespace devserver;

constexpr int32_t CROSS_CONSUME_GIVEN = 0, CROSS_CONSUME_TAKEN = 19, CROSS_CONSUME_NO_ROOM = 7;
/// The first reward row: 2 of this ticket for 500 diamonds spent.
constexpr int64_t FIRST_ROW = 1, FIRST_ROW_SPENT = 500, FIRST_ROW_TICKET = 22700101;
/// Anything else, to fill the bag's free cells with.
constexpr int64_t CROSS_CONSUME_FILLER = 1261320;

TEST(CrossConsumeServer, ARewardIntoAFullBagIsRefusedAndStaysToBeClaimed) {
    Server server;
    LocalPeer peer(server);
    Player& player = server.domain<Accounts>().create("spender", {"花钱"});
    peer.play(player);
    player.counters[Payments::SPENT_GOLD] = FIRST_ROW_SPENT;
    const auto claim = [&] {
        moxproto::m_cross_mingrentang_consume_fetch_tos request;
        request.set_id(FIRST_ROW);
        peer.send(request);
        const auto replies = peer.take<moxproto::m_cross_mingrentang_consume_fetch_toc>();
        return replies.empty() ? -1 : replies.back().err_code();
    };
    Container cells = Bag::container(player);
    const int opened = cells.opened();
    while (cells.freeCells() > 0) cells.put(Bag::make(player, {CROSS_CONSUME_FILLER, 1, true}));

    EXPECT_EQ(claim(), CROSS_CONSUME_NO_ROOM);
    EXPECT_EQ(Bag::count(player, FIRST_ROW_TICKET), 0);
    cells.setOpened(opened + 1);
    EXPECT_EQ(claim(), CROSS_CONSUME_GIVEN);
    EXPECT_EQ(Bag::count(player, FIRST_ROW_TICKET), 2);
    EXPECT_EQ(claim(), CROSS_CONSUME_TAKEN);
}

}  // namespace

}  // namespace crossConsumeServerTest
