/*
 * Drives the dev server as a client would: each step moves the role to a day, sends a request,
 * takes the reply and checks it. One test covers the weekly window of the activities and their
 * daily reward, the other the sale's purchases over a week. The sale test is one running story, so
 * its steps can't be reordered: the three purchases of day 1 are what the refusals of day 2 and
 * the fresh count of day 8 are measured against.
 */
#include <gmock/gmock.h>

#include "devserver/core/Calendar.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Roles.h"
#include "proto/wonderful.pb.h"
#include "support/VeteranOnServer.h"

namespace carnivalServerTest {

namespace {

using namespace devserver;

using CarnivalServer = VeteranOnServer;

TEST_F(CarnivalServer, ActivitiesRunInWeeksFromTheOpeningAndTheirRewardsStartAgainEachDay) {
    const int64_t opened = server.calendar().openedTime();
    const auto claim = [this] {
        moxproto::m_wonderful_recharge_fetch_tos request;
        request.set_id(1);
        peer.send(request);
        return peer.take<moxproto::m_wonderful_recharge_fetch_toc>().at(0).error_code();
    };
    // Days count from 1, so the week is (day - 1) / 7 + 1: day 7 still lies in week 1, day 8
    // begins week 2 and day 15 week 3. The last entry goes back to day 2, so the answers have to
    // follow the current day and not the furthest one reached.
    const struct {
        int day;
        int week;
    } days[] = {{1, 1}, {4, 1}, {7, 1}, {8, 2}, {14, 2}, {15, 3}, {2, 1}};
    for (const auto& [day, week] : days) {
        SCOPED_TRACE(day);
        moveTo(day);
        peer.send(moxproto::m_wonderful_activity_info_tos());
        const auto info = peer.take<moxproto::m_wonderful_activity_info_toc>().at(0);
        ASSERT_EQ(info.list_size(), 4);
        const int64_t start = opened + (week - 1) * 7 * Calendar::SECONDS_A_DAY;
        for (const auto& act : info.list()) {
            EXPECT_EQ(act.start_time(), start) << act.type();
            EXPECT_EQ(act.end_time(), Calendar::lastSecondOf(start, 7)) << act.type();
        }
        EXPECT_EQ(claim(), 0) << "the daily recharge's reward waits again every day";
        EXPECT_EQ(claim(), ERR_ALREADY_FETCHED);
    }
}

TEST_F(CarnivalServer, TheSaleChargesEachPurchaseAndLimitsTheRoleForTheWeek) {
    // These repeat the server's own sale row for the item and must change with it: 10 items for
    // 5000 diamonds, at most 5 purchases in a round.
    constexpr int32_t ITEM = 40500001, SALE_NUM = 10, PRICE = 5000, TOTAL = 5;
    const auto buy = [this](int32_t typeId, int32_t num) {
        moxproto::m_wonderful_sell_buy_tos request;
        request.set_type_id(typeId);
        request.set_num(num);
        peer.send(request);
        return peer.take<moxproto::m_wonderful_sell_buy_toc>().at(0);
    };
    // Gives the role's purchases of ITEM so far, or -1 when the sale doesn't list it, which no
    // expected count equals.
    const auto bought = [this] {
        peer.send(moxproto::m_wonderful_sell_info_tos());
        const auto info = peer.take<moxproto::m_wonderful_sell_info_toc>().at(0);
        EXPECT_EQ(info.list_size(), 4);
        for (const auto& record : info.list()) {
            EXPECT_GT(record.price(), 0) << record.type_id();
            if (record.type_id() == ITEM) return record.buy_num();
        }
        return -1;
    };
    const auto gold = [this] { return Roles::of(veteran).attr().gold(); };
    moveTo(1);
    ASSERT_EQ(bought(), 0);

    const int64_t before = gold(), items = Bag::count(veteran, ITEM);
    const auto three = buy(ITEM, 3);
    EXPECT_EQ(three.err_code(), 0);
    EXPECT_EQ(three.num(), 3);
    EXPECT_EQ(gold(), before - 3 * PRICE) << "every purchase of the count is paid for";
    EXPECT_EQ(Bag::count(veteran, ITEM), items + 3 * SALE_NUM);
    EXPECT_EQ(bought(), 3);

    moveTo(2);
    EXPECT_EQ(bought(), 3) << "the limit holds for the week, not the day";
    // Three of the five are made, so 3 more exceed the 2 left. The purchase is all or none: the 2
    // that would fit aren't made either.
    EXPECT_EQ(buy(ITEM, TOTAL - 2).err_code(), ERR_TIMES_NOT_ENOUGH) << "more than is left";
    // A count of zero fails the same check as one beyond the limit, hence the same code.
    EXPECT_EQ(buy(ITEM, 0).err_code(), ERR_TIMES_NOT_ENOUGH);
    EXPECT_EQ(buy(99999999, 1).err_code(), ERR_GOODS_NOT_FOUND);
    EXPECT_EQ(gold(), before - 3 * PRICE) << "a refused purchase takes nothing";
    // Exactly the 2 that are left, the largest count still accepted.
    EXPECT_EQ(buy(ITEM, TOTAL - 3).err_code(), 0);
    EXPECT_EQ(bought(), TOTAL);

    moveTo(8);
    EXPECT_EQ(bought(), 0) << "the next week's sale starts anew";
}

}  // namespace

}  // namespace carnivalServerTest
