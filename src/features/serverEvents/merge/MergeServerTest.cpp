/*
 * Runs a test server through command lines and protocol messages to check what a merge changes:
 * the recharge and spending ladders, the event icons, the daily recharge gift and the castellan's
 * reward. Every test starts from a fresh fixture on server day 10, so "merge on" makes that day
 * the merge's first. Commands move the day and add recharges or spending, then a request through
 * the peer, or a direct look at the server's domains, reads the outcome. Steps within a test build
 * on each other, since the day and the role's totals carry over.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "config/ActIconConstant.h"
#include "config/codes/MergeActKinds.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Switches.h"
#include "proto/hefu.pb.h"
#include "proto/login.pb.h"
#include "proto/merge.pb.h"
#include "proto/pay_rebate.pb.h"

namespace mergeServerTest {

namespace {

using namespace devserver;

constexpr int64_t DAY = Calendar::SECONDS_A_DAY, NINE_O_CLOCK = 9 * 3600;
/// The merge's daily recharge gift, and the recharge that its first day's tier asks (30,000 diamonds).
constexpr int32_t RECHARGE_GIFT = 7;
constexpr int RECHARGE_OF_DAY_ONE = 6;

/// A role in the world of a server on its tenth day at nine in the morning, which merges then.
class MergeServer : public testing::Test {
protected:
    MergeServer() { peer_.play(player_); }

    // An empty answer from the command means success; anything else fails the test, naming the
    // line, but lets it run on.
    void command(const std::string& line) { EXPECT_EQ(server_.domain<GameMaster>().run(player_, line), "") << line; }

    moxproto::m_hefu_info_toc progressOf(int64_t type) {
        moxproto::m_hefu_info_tos request;
        request.set_type(static_cast<int32_t>(type));
        // Replies of this kind may already be waiting, for instance after a recharge. They are
        // taken and dropped first, so that the one read below answers this request.
        peer_.take<moxproto::m_hefu_info_toc>();
        peer_.send(request);
        return peer_.take<moxproto::m_hefu_info_toc>().at(0);
    }
    bool isOn(ActIconConstant::Id icon) { return server_.domain<Switches>().isOn(icon); }
    int claimRechargeGift(int32_t payId) {
        moxproto::m_pay_rebate_fetch_tos request;
        request.set_pay_type(RECHARGE_GIFT);
        request.set_pay_id(payId);
        peer_.send(request);
        return peer_.take<moxproto::m_pay_rebate_fetch_toc>().at(0).error_code();
    }

    // Members are initialised in the order they are declared: the peer, the player and the
    // calendar all come from the server, which therefore has to stand first.
    Server server_{{.openingDay = 10, .startSecondOfDay = NINE_O_CLOCK}};
    LocalPeer peer_{server_};
    Player& player_ = server_.domain<Accounts>().create("merger", {"合服客"});
    Calendar& calendar_ = server_.calendar();
};

TEST_F(MergeServer, AMergeOnTheTenthDayIsTheFirstDayOfItsEventsWhoseEndAndTimeLeftFollowIt) {
    // Read before the day is moved, because later checks compare against the midnight of day 10
    // while the clock stands on another day.
    const int64_t mergeMidnight = calendar_.midnight();
    EXPECT_EQ(progressOf(mergeAct::RECHARGE).end_time(), 0) << "not merged yet";
    command("merge on");
    ASSERT_EQ(calendar_.daysSinceMerge(), 1);

    struct Case {
        int serverDay;
        int64_t endTime;  // of the events of days 1 to 4, at nine o'clock: the seconds to their last one
        bool iconShows;
    };
    // On day 11 three days remain from its midnight to the end of day 13: 3 * 86400 - 32400 - 1 =
    // 226799 seconds from nine o'clock. The final 1 makes the end the last second of day 13, not
    // the midnight after it.
    const Case cases[] = {
        {10, 4 * DAY - NINE_O_CLOCK - 1, true},
        {11, 3 * DAY - NINE_O_CLOCK - 1, true},
        {13, DAY - NINE_O_CLOCK - 1, true},
        {14, 0, false},                          // the fifth day since the merge
        {9, 0, false},                           // a clock moved back before the merge finds no merge
        {12, 2 * DAY - NINE_O_CLOCK - 1, true},  // and forward again, the merge as it was
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(fmt::format("server day {}", each.serverDay));
        command(fmt::format("day {}", each.serverDay));
        for (const int64_t type : {mergeAct::RECHARGE, mergeAct::CONSUME_GIFT})
            EXPECT_EQ(progressOf(type).end_time(), each.endTime) << type;
        EXPECT_EQ(isOn(ActIconConstant::MERGE_SERVER_ACTIVITY), each.iconShows);
        EXPECT_EQ(isOn(ActIconConstant::FISHSCORET), each.iconShows) << "the merge's fishing pond";
        // The server still counts as merged on day 14, when the events are over; of these days,
        // only day 9 comes before the merge.
        EXPECT_EQ(calendar_.isMerged(), each.serverDay >= 10);
    }
    EXPECT_EQ(calendar_.mergeDay(), 10) << "a second merge on keeps the merge's day";
    // The clock stands on day 12, the third day since the merge, so the first cycle of four days
    // is still running.
    EXPECT_EQ(calendar_.cycleSinceMerge(4).start, mergeMidnight);

    // A client that logs in counts the server's days from the merge, as the events do.
    command("day 11");
    LocalPeer again(server_);
    again.send(server_.domain<Accounts>().loginRequest("merger"));
    EXPECT_EQ(again.take<moxproto::m_role_chose_toc>().at(0).opened_time(), mergeMidnight);
}

TEST_F(MergeServer, ItsLaddersCountOnlyWhatIsRechargedAndSpentWhileTheyRun) {
    command("recharge 100");
    command("spend 5000");
    command("merge on");
    EXPECT_EQ(progressOf(mergeAct::RECHARGE).progress(), 0) << "what was paid before the merge counts for none";
    EXPECT_EQ(progressOf(mergeAct::CONSUME_GIFT).progress(), 0);
    moxproto::m_hefu_fetch_tos claim;
    claim.set_type(static_cast<int32_t>(mergeAct::RECHARGE));
    claim.set_id(progressOf(mergeAct::RECHARGE).reward_list(0).key());
    peer_.send(claim);
    EXPECT_NE(peer_.take<moxproto::m_hefu_fetch_toc>().at(0).error_code(), 0) << "its first rung is not reached";

    command("recharge 6");
    command("spend 3000");
    command("day 11");
    command("recharge 4");
    // One unit of the recharge command is 5000 here, so 6 on day 10 and 4 on day 11 give 50000.
    // The 100 from before the merge would show at once.
    EXPECT_EQ(progressOf(mergeAct::RECHARGE).progress(), 10 * 5000) << "the merge's days count together";
    EXPECT_EQ(progressOf(mergeAct::CONSUME_GIFT).progress(), 3000);

    command("day 14");  // the fifth day since the merge: its ladders have ended
    command("recharge 6");
    // Going back to a day on which the ladder runs makes its total readable again. Had the
    // recharge of day 14 counted, it would be 16 * 5000 = 80000.
    command("day 13");
    EXPECT_EQ(progressOf(mergeAct::RECHARGE).progress(), 10 * 5000);
}

TEST_F(MergeServer, TheDailyRechargeGiftAndTheFirstCastellanCountTheDaysSinceTheMerge) {
    // Unlike the ladders, the gift looks at the whole day's recharge: this one, made before the
    // merge, is enough for the claim after it.
    command(fmt::format("recharge {}", RECHARGE_OF_DAY_ONE));
    EXPECT_EQ(claimRechargeGift(1), ERR_ACTIVITY_NOT_OPEN) << "not merged yet";
    command("merge on");
    EXPECT_EQ(claimRechargeGift(1), 0) << "the tenth server day is the merge's first";
    EXPECT_EQ(claimRechargeGift(1), ERR_ALREADY_FETCHED);

    const auto castellan = [this] {
        peer_.send(moxproto::m_merge_activity_tos());
        return peer_.take<moxproto::m_merge_activity_toc>().at(0).can_fetch_role();
    };
    command("day 12");
    EXPECT_EQ(castellan(), 0) << "the first siege of the merge is on its third day";
    command("day 13");
    EXPECT_EQ(castellan(), player_.id);
}

}  // namespace

}  // namespace mergeServerTest
