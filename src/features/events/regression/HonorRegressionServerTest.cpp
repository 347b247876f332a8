/*
 * Drives a veteran role through the server's side of the returning-player event and checks the
 * answers day by day. A test goes to a numbered day with moveTo, sends a request through a peer
 * and takes the reply from the same peer; recharges are made as GameMaster commands. In the rows'
 * states 0 is not reached, 1 is waiting to be claimed and 2 is claimed. Claims and recharges pile
 * up within a test, so the order of its steps is part of what it checks.
 */
#include <gmock/gmock.h>
#include <set>
#include <vector>

#include "devserver/core/Calendar.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Bag.h"
#include "proto/regression.pb.h"
#include "support/VeteranOnServer.h"

namespace honorRegressionServerTest {

namespace {

using namespace devserver;

class HonorRegressionServer : public VeteranOnServer {
protected:
    // The tests count on 5000 diamonds for a yuan: 6 yuan tell 30000 and 30 yuan tell 150000. An
    // empty answer of the command means success. A failed ASSERT leaves only this helper, and the
    // test goes on.
    void recharge(int yuan) {
        ASSERT_EQ(server.domain<GameMaster>().run(veteran, fmt::format("recharge {}", yuan)), "");
    }
    /// The states of the daily cumulative recharge's rows, and today's recharge that it tells.
    std::pair<int64_t, std::vector<int32_t>> totalPay() {
        peer.send(moxproto::m_regression_total_pay_info_tos());
        const auto info = peer.take<moxproto::m_regression_total_pay_info_toc>().at(0);
        std::vector<int32_t> states;
        for (const auto& row : info.list()) states.push_back(row.state());
        return {info.today_pay(), states};
    }
    // Returns the reply's err_code, 0 when the rewards were given. The reply is taken at once, so
    // each call reads the answer to its own request.
    int32_t claimTotalPay(int32_t type) {
        moxproto::m_regression_total_pay_fetch_tos fetch;
        fetch.set_type(type);
        peer.send(fetch);
        return peer.take<moxproto::m_regression_total_pay_fetch_toc>().at(0).err_code();
    }
};

TEST_F(HonorRegressionServer, EachWeekFromTheOpeningHasItsOwnDatesAndItsGiftsWaitAgainInTheNext) {
    // Gathers the dates of all listed sub-activities in a set, so equal dates fall together: one
    // element means that every tab has the same start and end.
    const auto window = [this] {
        peer.send(moxproto::m_regression_info_tos());
        std::set<std::pair<int64_t, int64_t>> dates;
        const auto info = peer.take<moxproto::m_regression_info_toc>().at(0);
        for (const auto& act : info.list()) dates.emplace(act.start_time(), act.end_time());
        return dates;
    };
    // Claims the second login day and the first recharge gift in one go and returns their error
    // codes in that order. A successful call uses both gifts up for the week, so calling it twice
    // tells a gift given from a gift already taken.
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
    // Reads the last waiting reply, since the login count is also handed a callback that sends
    // this same message; list(1) is the row of day 2.
    const auto secondDayState = [this] {
        peer.send(moxproto::m_regression_seven_day_info_tos());
        return peer.take<moxproto::m_regression_seven_day_info_toc>().back().list(1).state();
    };
    // Asks for the login gift alone, so the first recharge gift of the new week is left untouched
    // for the claims that follow.
    const auto claimSecondDay = [this] {
        moxproto::m_regression_seven_day_fetch_tos day;
        day.set_type(2);
        peer.send(day);
        return peer.take<moxproto::m_regression_seven_day_fetch_toc>().at(0).err_code();
    };
    // The week ends with the last second of its seventh day, so the next one starts at firstEnd +
    // 1.
    const int64_t firstStart = server.calendar().openedTime(), firstEnd = Calendar::lastSecondOf(firstStart, 7);
    const std::pair<int32_t, int32_t> given(0, 0), taken(ERR_ALREADY_FETCHED, ERR_ALREADY_FETCHED);

    moveTo(1);
    EXPECT_EQ(window(), (std::set{std::pair(firstStart, firstEnd)})) << "every tab ends with the week";
    EXPECT_EQ(secondDayState(), 0) << "one day in the game";
    moveTo(2);
    // Any recharge reaches the first recharge gift; without this one the second code of claims()
    // would be ERR_CONDITION_NOT_MET.
    recharge(6);
    EXPECT_EQ(claims(), given);
    EXPECT_EQ(secondDayState(), 2);

    // Days 3 to 6 are skipped, so the login streak is down to 1 here. The second day still reads 2
    // and answers ERR_ALREADY_FETCHED: a claim made outweighs a condition no longer met.
    moveTo(7);
    EXPECT_EQ(window(), (std::set{std::pair(firstStart, firstEnd)})) << "the count-down runs on to the same end";
    EXPECT_EQ(secondDayState(), 2);
    EXPECT_EQ(claims(), taken);

    // Day 8 opens the second week. The role was in the game on day 7 too, yet the streak starts at
    // 1 again because it is counted within the week, and the old claims no longer hold.
    moveTo(8);
    EXPECT_EQ(window(), (std::set{std::pair(firstEnd + 1, Calendar::lastSecondOf(firstEnd + 1, 7))}));
    EXPECT_EQ(secondDayState(), 0) << "the week's first day";
    EXPECT_EQ(claimSecondDay(), ERR_CONDITION_NOT_MET);
    moveTo(9);
    EXPECT_EQ(secondDayState(), 1);
    // The casts make both sides a pair of int32_t, as the error codes are enum values.
    EXPECT_EQ(claims(), std::pair(0, static_cast<int32_t>(ERR_CONDITION_NOT_MET)))
        << "the first recharge gift waits for a recharge of this week";
    recharge(6);
    EXPECT_EQ(claims(), std::pair(static_cast<int32_t>(ERR_ALREADY_FETCHED), 0));
    EXPECT_EQ(claims(), taken);
}

// Walks the thresholds of 30000 and 100000 diamonds: 6 yuan reach the first row, 14 more make 20
// yuan and 100000, which reach the second exactly.
TEST_F(HonorRegressionServer, TheDailyRechargeRowsFollowTodaysRechargeAndGiveTheirExtraRewardsOnceADay) {
    using Pay = std::pair<int64_t, std::vector<int32_t>>;
    moveTo(3);
    EXPECT_EQ(totalPay(), (Pay{0, {0, 0}}));
    EXPECT_EQ(claimTotalPay(1), ERR_CONDITION_NOT_MET);

    recharge(6);  // 30000 diamonds: the first row
    EXPECT_EQ(totalPay(), (Pay{30000, {1, 0}}));
    // Counted before the claim, so the check does not depend on what the bag held already; this
    // item is the first row's extra reward, not its ordinary one.
    const int64_t before = server.domain<Bag>().count(veteran, 22700102);
    EXPECT_EQ(claimTotalPay(1), 0);
    EXPECT_EQ(server.domain<Bag>().count(veteran, 22700102), before + 1) << "the returning player's extra reward";
    EXPECT_EQ(claimTotalPay(1), ERR_ALREADY_FETCHED);
    EXPECT_EQ(claimTotalPay(2), ERR_CONDITION_NOT_MET);

    recharge(14);  // 100000 in all today: the second row as well
    EXPECT_EQ(totalPay(), (Pay{100000, {2, 1}}));
    EXPECT_EQ(claimTotalPay(2), 0);
    EXPECT_EQ(claimTotalPay(3), ERR_CONDITION_NOT_MET) << "no such row";

    // The next day counts its own recharge and claims.
    moveTo(4);
    EXPECT_EQ(totalPay(), (Pay{0, {0, 0}}));
    // One recharge of 20 yuan reaches both rows at once, and both read 1 although they were
    // claimed yesterday.
    recharge(20);
    EXPECT_EQ(totalPay(), (Pay{100000, {1, 1}}));
}

// Sets the two measures apart: the figure told is today's recharge, while the gift's state looks
// at the whole week. On day 4 they differ, 0 diamonds beside a gift still waiting.
TEST_F(HonorRegressionServer, TheFirstRechargeGiftWaitsForARechargeAndTellsTodaysRecharge) {
    const auto firstPay = [this] {
        peer.send(moxproto::m_regression_first_pay_info_tos());
        const auto info = peer.take<moxproto::m_regression_first_pay_info_toc>().at(0);
        return std::pair(info.today_pay(), info.list(0).state());
    };
    moveTo(3);
    EXPECT_EQ(firstPay(), std::pair(int64_t{0}, 0));
    recharge(30);
    EXPECT_EQ(firstPay(), std::pair(int64_t{150000}, 1));
    moveTo(4);
    EXPECT_EQ(firstPay(), std::pair(int64_t{0}, 1)) << "a recharge of the week's earlier day counts";
}

TEST_F(HonorRegressionServer, TheLoginStreakCountsTheRolesDaysInARowAndADayMissedStartsItAgain) {
    // Takes the peer as a parameter because the test changes to a second connection of the same
    // role halfway.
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

    // Day 4 is missed, so the streak is 1: row 1 waits, as it was not claimed, row 2 is out of
    // reach again, and row 3 keeps its 2.
    moveTo(5);
    EXPECT_EQ(streak(again), (Streak{1, {1, 0, 2}})) << "a day missed; what was claimed stays claimed";
}

}  // namespace

}  // namespace honorRegressionServerTest
