#include <gmock/gmock.h>

#include "devserver/core/Calendar.h"
#include "devserver/core/ErrorCodes.h"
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

}  // namespace

}  // namespace carnivalServerTest
