#include <gmock/gmock.h>

#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Accounts.h"
#include "proto/jieri_denglu.pb.h"
#include "proto/jieri_lianchonghaoli.pb.h"
#include "proto/jieri_recharge.pb.h"

namespace holidayRewardsTest {

namespace {

using namespace devserver;
using namespace moxproto;

constexpr int32_t GIVEN = 0, ALREADY_GIVEN = 19, NOT_REACHED = 20;

template <class Reply, class Request>
int32_t codeOf(LocalPeer& peer, const Request& request) {
    peer.send(request);
    const auto replies = peer.take<Reply>();
    return replies.empty() ? -1 : replies.back().err_code();
}

// The veteran has recharged 1500 diamonds in the holiday, logged in on three of its days, and recharged 500 on two
// days and 2000 on one.
TEST(HolidayRewards, TheServerGivesEachRowOnceAndOnlyOnceReached) {
    Server server;
    LocalPeer peer(server);
    peer.play(server.domain<Accounts>().veteran());
    const auto rebate = [&](int64_t row) {
        m_jieri_recharge_fetch_tos request;
        request.set_type(row);
        return codeOf<m_jieri_recharge_fetch_toc>(peer, request);
    };
    const auto login = [&](int64_t days) {
        m_jieri_denglu_fetch_tos request;
        request.set_days(days);
        return codeOf<m_jieri_denglu_fetch_toc>(peer, request);
    };
    const auto consecutive = [&](int64_t pay, int64_t day) {
        m_jieri_lianchonghaoli_fetch_tos request;
        request.set_pay(pay);
        request.set_day(day);
        return codeOf<m_jieri_lianchonghaoli_fetch_toc>(peer, request);
    };

    EXPECT_EQ(rebate(2), GIVEN);
    EXPECT_EQ(rebate(2), ALREADY_GIVEN);
    EXPECT_EQ(rebate(3), NOT_REACHED) << "5000 diamonds";
    EXPECT_EQ(rebate(9), NOT_REACHED) << "no such row";

    EXPECT_EQ(login(3), GIVEN);
    EXPECT_EQ(login(3), ALREADY_GIVEN);
    EXPECT_EQ(login(5), NOT_REACHED);
    EXPECT_EQ(login(4), NOT_REACHED) << "no such row";

    EXPECT_EQ(consecutive(500, 2), GIVEN);
    EXPECT_EQ(consecutive(500, 2), ALREADY_GIVEN);
    EXPECT_EQ(consecutive(2000, 2), NOT_REACHED);
    for (const int64_t day : {0, 4}) EXPECT_EQ(consecutive(500, day), NOT_REACHED) << "day " << day;
    EXPECT_EQ(consecutive(700, 1), NOT_REACHED) << "no such level";
}

}  // namespace

}  // namespace holidayRewardsTest
