/*
 * Runs the recharge through the local server over two weekly rounds, with a client peer sending
 * the requests and reading the replies. One recharge in each round must make day 1 claimable, and
 * the second round must start with fresh counts and claims.
 */
#include <gmock/gmock.h>

#include "config/codes/ClaimStatus.h"
#include "devserver/core/Calendar.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Payments.h"
#include "proto/accpay.pb.h"
#include "support/VeteranOnServer.h"

namespace grandTotalRechargeServerTest {

namespace {

using namespace devserver;

/// The first tier, 30,000 diamonds a day.
constexpr int64_t TIER = 30000, TIER_YUAN = 6;

using GrandTotalRechargeServer = VeteranOnServer;

TEST_F(GrandTotalRechargeServer, EachWeekFromTheOpeningCountsItsOwnDaysAndClaims) {
    const auto info = [this] {
        peer.send(moxproto::m_accpay_info_tos());
        // A recharge also makes the server send the state unasked, so the last reply is the
        // current one.
        return peer.take<moxproto::m_accpay_info_toc>().back();
    };
    const auto firstDay = [](const moxproto::m_accpay_info_toc& state) {
        // Here the rows come as the server builds them, day 1 first, without the client's sorting.
        return state.accpay_list(0).day_list(0).status();
    };
    const auto claimFirstDay = [this] {
        moxproto::m_accpay_fetch_tos request;
        request.set_accpay(TIER);
        request.set_day(1);
        peer.send(request);
        return peer.take<moxproto::m_accpay_fetch_toc>().at(0).err_code();
    };
    // The first round covers days 1 to 7 from the opening, up to the last second of day 7.
    const int64_t firstStart = server.calendar().openedTime(), firstEnd = Calendar::lastSecondOf(firstStart, 7);

    moveTo(2);
    server.domain<Payments>().recharge(veteran, TIER_YUAN);
    auto state = info();
    EXPECT_EQ(std::pair(state.start_time(), state.end_time()), std::pair(firstStart, firstEnd));
    EXPECT_EQ(firstDay(state), CLAIM_CLAIMABLE);
    EXPECT_EQ(claimFirstDay(), 0);

    moveTo(7);
    state = info();
    EXPECT_EQ(std::pair(state.start_time(), state.end_time()), std::pair(firstStart, firstEnd))
        << "the count-down runs on to the week's end";
    EXPECT_EQ(firstDay(state), CLAIM_CLAIMED);
    EXPECT_EQ(claimFirstDay(), ERR_ALREADY_FETCHED);

    // Day 8 opens the second round, one second after the end of the first.
    moveTo(8);
    state = info();
    EXPECT_EQ(std::pair(state.start_time(), state.end_time()),
              std::pair(firstEnd + 1, Calendar::lastSecondOf(firstEnd + 1, 7)));
    EXPECT_EQ(firstDay(state), CLAIM_UNMET) << "the new week has counted no day yet";
    server.domain<Payments>().recharge(veteran, TIER_YUAN);
    EXPECT_EQ(firstDay(info()), CLAIM_CLAIMABLE);
    EXPECT_EQ(claimFirstDay(), 0);
}

}  // namespace

}  // namespace grandTotalRechargeServerTest
