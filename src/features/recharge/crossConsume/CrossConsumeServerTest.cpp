#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Payments.h"
#include "devserver/domains/Roles.h"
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
    player.weekly(Payments::SPENT_GOLD_THIS_WEEK) = FIRST_ROW_SPENT;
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

/// The period is the week from Monday: its spending and its claims start again with the next one, and a clock moved
/// back into an earlier week finds that week's counts as they were, as any other weekly count.
TEST(CrossConsumeServer, SpendingAndClaimsCountForTheWeekFromMonday) {
    Server server;
    LocalPeer peer(server);
    Player& player = server.domain<Accounts>().create("spender", {"花钱"});
    peer.play(player);
    Calendar& calendar = server.calendar();
    calendar.setServerDay(calendar.serverDay() + (8 - calendar.weekday()) % 7);  // a Monday
    ASSERT_EQ(calendar.weekday(), 1);
    const auto rewards = [&] {
        peer.take<moxproto::m_cross_mingrentang_consume_info_toc>();
        peer.send(moxproto::m_cross_mingrentang_consume_info_tos());
        return peer.take<moxproto::m_cross_mingrentang_consume_info_toc>().back();
    };
    const auto ranked = [&] {
        peer.send(moxproto::m_cross_mingrentang_rank_info_tos());
        return peer.take<moxproto::m_cross_mingrentang_rank_info_toc>().back().total_consume();
    };
    Roles::of(player).mutable_attr()->set_gold(10 * FIRST_ROW_SPENT);
    ASSERT_EQ(server.domain<Roles>().pay(player, MONEY_TYPE_GOLD, FIRST_ROW_SPENT), 0);
    moxproto::m_cross_mingrentang_consume_fetch_tos claim;
    claim.set_id(FIRST_ROW);
    peer.send(claim);
    ASSERT_EQ(peer.take<moxproto::m_cross_mingrentang_consume_fetch_toc>().back().err_code(), CROSS_CONSUME_GIVEN);

    struct Case {
        int serverDayFromMonday;
        int64_t spent;
        int32_t firstRowState;
    };
    const int monday = calendar.serverDay();
    for (const auto& [day, spent, state] : {Case{6, FIRST_ROW_SPENT, 2},     // Sunday: the same period, claimed
                                            Case{7, 0, 0},                   // the next Monday: a new period
                                            Case{0, FIRST_ROW_SPENT, 2}}) {  // back to the first Monday: as it was
        SCOPED_TRACE(day);
        calendar.setServerDay(monday + day);
        const auto info = rewards();
        EXPECT_EQ(info.list(0).total_consume(), spent);
        EXPECT_EQ(info.list(0).state(), state);
        EXPECT_EQ(ranked(), spent);
        EXPECT_EQ(info.end_time(), Calendar::lastSecondOf(calendar.midnight(), 8 - calendar.weekday()))
            << "the period ends on Sunday night";
    }
}

/// The ranking placed the asking role alone among the players of other servers: another role of the server that had
/// spent more was missing from it, and from its own, the asking role.
TEST(CrossConsumeServer, TheRankingPlacesEveryRoleThatSpentAmongTheOthersByWhatEachSpent) {
    Server server;
    LocalPeer peer(server);
    Player& player = server.domain<Accounts>().create("spender", {"花钱"});
    Player& other = server.domain<Accounts>().create("other", {"豪掷"});
    peer.play(player);
    player.weekly(Payments::SPENT_GOLD_THIS_WEEK) = 12000;  // between the third of the others and the fourth
    other.weekly(Payments::SPENT_GOLD_THIS_WEEK) = 30000;   // between the first and the second
    peer.send(moxproto::m_cross_mingrentang_rank_info_tos());
    const auto ranking = peer.take<moxproto::m_cross_mingrentang_rank_info_toc>().back();
    std::vector<std::string> names;
    for (const auto& row : ranking.list()) names.push_back(row.role_name());
    EXPECT_THAT(names, testing::ElementsAre("豪客1", "豪掷", "豪客2", "豪客3", "花钱", "豪客4", "", "", "", ""));
    EXPECT_EQ(ranking.total_consume(), 12000);
}

}  // namespace

}  // namespace crossConsumeServerTest
