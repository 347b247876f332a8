#include <gmock/gmock.h>
#include <set>
#include <vector>

#include "devserver/core/Calendar.h"
#include "devserver/core/ErrorCodes.h"
#include "proto/regression.pb.h"
#include "support/VeteranOnServer.h"

namespace honorRegressionServerTest {

namespace {

using namespace devserver;

using HonorRegressionServer = VeteranOnServer;

TEST_F(HonorRegressionServer, EachWeekFromTheOpeningHasItsOwnDatesAndItsGiftsWaitAgainInTheNext) {
    const auto window = [this] {
        peer.send(moxproto::m_regression_info_tos());
        std::set<std::pair<int64_t, int64_t>> dates;
        const auto info = peer.take<moxproto::m_regression_info_toc>().at(0);
        for (const auto& act : info.list()) dates.emplace(act.start_time(), act.end_time());
        return dates;
    };
    const auto claims = [this] {
        moxproto::m_regression_seven_day_fetch_tos day;
        day.set_type(2);
        peer.send(day);
        moxproto::m_regression_first_pay_fetch_tos pay;
        pay.set_type(1);
        peer.send(pay);
        return std::pair(peer.take<moxproto::m_regression_seven_day_fetch_toc>().at(0).err_code(),
                         peer.take<moxproto::m_regression_first_pay_fetch_toc>().at(0).err_code());
    };
    const auto secondDayState = [this] {
        peer.send(moxproto::m_regression_seven_day_info_tos());
        return peer.take<moxproto::m_regression_seven_day_info_toc>().back().list(1).state();
    };
    const auto claimSecondDay = [this] {
        moxproto::m_regression_seven_day_fetch_tos day;
        day.set_type(2);
        peer.send(day);
        return peer.take<moxproto::m_regression_seven_day_fetch_toc>().at(0).err_code();
    };
    const int64_t firstStart = server.calendar().openedTime(), firstEnd = Calendar::lastSecondOf(firstStart, 7);
    const std::pair<int32_t, int32_t> given(0, 0), taken(ERR_ALREADY_FETCHED, ERR_ALREADY_FETCHED);

    moveTo(1);
    EXPECT_EQ(window(), (std::set{std::pair(firstStart, firstEnd)})) << "every tab ends with the week";
    EXPECT_EQ(secondDayState(), 0) << "one day in the game";
    moveTo(2);
    EXPECT_EQ(claims(), given);
    EXPECT_EQ(secondDayState(), 2);

    moveTo(7);
    EXPECT_EQ(window(), (std::set{std::pair(firstStart, firstEnd)})) << "the count-down runs on to the same end";
    EXPECT_EQ(secondDayState(), 2);
    EXPECT_EQ(claims(), taken);

    moveTo(8);
    EXPECT_EQ(window(), (std::set{std::pair(firstEnd + 1, Calendar::lastSecondOf(firstEnd + 1, 7))}));
    EXPECT_EQ(secondDayState(), 0) << "the week's first day";
    EXPECT_EQ(claimSecondDay(), ERR_CONDITION_NOT_MET);
    moveTo(9);
    EXPECT_EQ(secondDayState(), 1);
    EXPECT_EQ(claims(), given);
    EXPECT_EQ(claims(), taken);
}

TEST_F(HonorRegressionServer, TheLoginStreakCountsTheRolesDaysInARowAndADayMissedStartsItAgain) {
    const auto streak = [](LocalPeer& client) {
        client.send(moxproto::m_regression_seven_day_info_tos());
        const auto info = client.take<moxproto::m_regression_seven_day_info_toc>().back();
        std::vector<int32_t> states;
        for (const auto& row : info.list()) states.push_back(row.state());
        return std::pair(info.days(), states);
    };
    using Streak = std::pair<int32_t, std::vector<int32_t>>;
    moveTo(1);
    EXPECT_EQ(streak(peer), (Streak{1, {1, 0, 0}}));
    moveTo(2);
    EXPECT_EQ(streak(peer), (Streak{2, {1, 1, 0}}));
    EXPECT_EQ(streak(peer), (Streak{2, {1, 1, 0}})) << "the same day again counts nothing";

    // A new login on the next day carries the streak on; the third day's gift waits.
    moveTo(3);
    LocalPeer again(server);
    again.play(veteran);
    EXPECT_EQ(streak(again), (Streak{3, {1, 1, 1}}));
    moxproto::m_regression_seven_day_fetch_tos third;
    third.set_type(3);
    again.send(third);
    EXPECT_EQ(again.take<moxproto::m_regression_seven_day_fetch_toc>().at(0).err_code(), 0);

    moveTo(5);
    EXPECT_EQ(streak(again), (Streak{1, {1, 0, 2}})) << "a day missed; what was claimed stays claimed";
}

}  // namespace

}  // namespace honorRegressionServerTest
