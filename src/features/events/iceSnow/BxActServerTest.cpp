/*
 * Runs the development server's celebration on a clock that the tests move, and checks its weeks,
 * claims, red dots and login days. Requests go out through a LocalPeer, which gathers the replies;
 * loginTab() and claim() wrap the two common exchanges. What a check expects depends on the days
 * visited before it, so the order of the moves matters. The restart test builds its own two
 * servers on one data folder instead of using the fixture.
 */
#include <gmock/gmock.h>
#include <map>
#include <vector>

#include "devserver/core/Calendar.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Bag.h"
#include "proto/bingxue.pb.h"
#include "support/Sandbox.h"
#include "support/VeteranOnServer.h"

namespace bxActServerTest {

namespace {

using namespace devserver;

/// The celebration's week as the login tab tells it, the role's login days and the state of its second login day.
struct LoginTab {
    int64_t start = 0, end = 0;
    // Stays -1 if the tab has no row for day 2. The tests below meet 0 for not reached, 1 for
    // claimable and 2 for claimed.
    int32_t secondDay = -1;
    int32_t days = -1;
};

LoginTab loginTab(LocalPeer& peer) {
    peer.send(moxproto::m_bingxue_denglu_info_tos());
    // Reads the newest reply; list(0) then needs at least one activity in it.
    const auto info = peer.take<moxproto::m_bingxue_denglu_info_toc>().back();
    LoginTab tab{info.list(0).start_date(), info.list(0).end_date(), -1, info.list(0).login_days()};
    for (const auto& row : info.list(0).data_list())
        if (row.login_day() == 2) tab.secondDay = row.state();
    return tab;
}

template <class Reply, class Request>
int32_t claim(LocalPeer& peer, const Request& request) {
    peer.send(request);
    // Code 0 means the gift was given. Repeated claims can read at(0) because take() leaves no
    // earlier reply behind.
    return peer.take<Reply>().at(0).err_code();
}

using BxActServer = VeteranOnServer;

// Follows one role through two weeks: three claims succeed on day 2, are refused on day 7, and
// succeed again on day 9, in the new week.
TEST_F(BxActServer, EachWeekFromTheOpeningHasItsOwnDatesAndItsClaimsWaitAgainInTheNext) {
    const Calendar& calendar = server.calendar();
    moxproto::m_bingxue_denglu_receive_tos login;
    login.set_login_day(2);
    moxproto::m_bingxue_wabao_receive_tos digging;
    digging.set_key(1);
    moxproto::m_bingxue_recharge_choose_fetch_tos choice;
    choice.set_pay_limit(100);
    choice.set_fetch_id(22700102);
    const auto claimAll = [&] {
        // Braced elements are evaluated left to right, so the claims go out in this order and each
        // code keeps its place in the vector.
        return std::vector{claim<moxproto::m_bingxue_denglu_receive_toc>(peer, login),
                           claim<moxproto::m_bingxue_wabao_receive_toc>(peer, digging),
                           claim<moxproto::m_bingxue_recharge_choose_fetch_toc>(peer, choice)};
    };
    const std::vector<int32_t> given(3, 0), taken(3, ERR_ALREADY_FETCHED);

    // The role is present on day 1 and then on day 2. These two login days make the gift of the
    // second one claimable.
    moveTo(1);
    moveTo(2);
    // The week runs from the opening to the last second of its seventh day, so firstEnd + 1 is the
    // first second of day 8.
    const int64_t firstStart = calendar.openedTime(), firstEnd = Calendar::lastSecondOf(firstStart, 7);
    LoginTab tab = loginTab(peer);
    EXPECT_EQ(std::pair(tab.start, tab.end), std::pair(firstStart, firstEnd));
    EXPECT_EQ(tab.secondDay, 1) << "the role came in on the first two days";
    // The login gift brings the same item that the choice asks for, so one count covers both
    // claims and rises by 2.
    const int64_t held = Bag::count(veteran, 22700102);
    EXPECT_EQ(claimAll(), given);
    EXPECT_EQ(Bag::count(veteran, 22700102), held + 2) << "the login day's gift and the chosen one";
    EXPECT_EQ(loginTab(peer).secondDay, 2);

    // A later day of the week keeps its dates and its claims: the count-down runs on to the same end.
    moveTo(7);
    tab = loginTab(peer);
    EXPECT_EQ(std::pair(tab.start, tab.end), std::pair(firstStart, firstEnd));
    EXPECT_EQ(tab.secondDay, 2);
    EXPECT_EQ(claimAll(), taken);

    // The eighth day begins the next week, with its own dates, its own login days and its gifts to claim again.
    moveTo(8);
    tab = loginTab(peer);
    EXPECT_EQ(std::pair(tab.start, tab.end), std::pair(firstEnd + 1, Calendar::lastSecondOf(firstEnd + 1, 7)));
    EXPECT_EQ(std::pair(tab.days, tab.secondDay), std::pair(1, 0));
    // The code tells the cases apart: the new week has one login day, so day 2 is not reached.
    // ERR_ALREADY_FETCHED here would mean that the first week's claim still counted.
    EXPECT_EQ(claim<moxproto::m_bingxue_denglu_receive_toc>(peer, login), ERR_CONDITION_NOT_MET);
    moveTo(9);
    EXPECT_EQ(loginTab(peer).secondDay, 1);
    EXPECT_EQ(claimAll(), given);
    EXPECT_EQ(claimAll(), taken);

    // A clock moved back tells the first week's dates again.
    moveTo(3);
    EXPECT_EQ(loginTab(peer).end, firstEnd);
}

// Compares whole maps, so a dot too many fails as well as a wrong one. Each push is expected to
// carry the state of all four activities, even when one claim changed a single dot.
TEST_F(BxActServer, EachTabsRedDotGoesOutOnceItsGiftIsClaimedAndLightsAgainWithTheNextWeek) {
    using Dots = std::map<int32_t, bool>;
    // The last push to that client, by activity; none when nothing was pushed.
    const auto dots = [](LocalPeer& client) {
        Dots lit;
        const auto pushes = client.take<moxproto::m_bingxue_red_point_toc>();
        if (!pushes.empty())
            for (const auto& entry : pushes.back().list()) lit[entry.key()] = entry.val2();
        return lit;
    };
    // Activity 4 has no entry, so a push that names it would fail the comparison.
    const Dots allLit{{1, true}, {2, true}, {3, true}, {5, true}};
    moveTo(1);
    LocalPeer client(server);
    client.play(veteran);
    EXPECT_EQ(dots(client), allLit) << "pushed as the role enters: every first gift waits";

    moxproto::m_bingxue_denglu_receive_tos login;
    login.set_login_day(1);
    EXPECT_EQ(claim<moxproto::m_bingxue_denglu_receive_toc>(client, login), 0);
    EXPECT_EQ(dots(client), (Dots{{1, false}, {2, true}, {3, true}, {5, true}}));
    moxproto::m_bingxue_lianchong_receive_tos streak;
    streak.set_day(1);
    EXPECT_EQ(claim<moxproto::m_bingxue_lianchong_receive_toc>(client, streak), 0);
    moxproto::m_bingxue_wabao_receive_tos digging;
    digging.set_key(1);
    EXPECT_EQ(claim<moxproto::m_bingxue_wabao_receive_toc>(client, digging), 0);
    moxproto::m_bingxue_recharge_choose_fetch_tos choice;
    choice.set_pay_limit(100);
    choice.set_fetch_id(32700001);
    EXPECT_EQ(claim<moxproto::m_bingxue_recharge_choose_fetch_toc>(client, choice), 0);
    // Three claims have run since the last look; dots() keeps just the newest push, which must
    // show all of them.
    EXPECT_EQ(dots(client), (Dots{{1, false}, {2, false}, {3, false}, {5, false}})) << "every gift taken";

    client.send(moxproto::m_bingxue_denglu_info_tos());
    EXPECT_EQ(dots(client), Dots{}) << "asking for a tab pushes no dots";
    moveTo(8);
    // The dots come as a role enters, so a second client brings the role in on day 8 to receive
    // them.
    LocalPeer nextWeek(server);
    nextWeek.play(veteran);
    EXPECT_EQ(dots(nextWeek), allLit);
}

// Counts distinct days of presence: day 1 gives 1, day 3 gives 2 and day 5 gives 3.
TEST_F(BxActServer, LoginDaysCountTheDaysOfTheWeekOnWhichTheRoleCameIn) {
    moveTo(1);
    EXPECT_EQ(loginTab(peer).days, 1);
    moveTo(3);
    EXPECT_EQ(loginTab(peer).days, 2) << "a day missed is no login day, and none is lost";
    EXPECT_EQ(loginTab(peer).days, 2) << "asking again the same day counts nothing";

    // Another client logs the role in again on a later day: the rows follow it.
    moveTo(5);
    LocalPeer again(server);
    again.play(veteran);
    EXPECT_EQ(loginTab(again).days, 3);
    EXPECT_EQ(loginTab(again).secondDay, 1);
    moxproto::m_bingxue_denglu_receive_tos fifth;
    fifth.set_login_day(5);
    // It is the fifth day of the week but the role's third login day, so the row for five is still
    // out of reach.
    EXPECT_EQ(claim<moxproto::m_bingxue_denglu_receive_toc>(again, fifth), ERR_CONDITION_NOT_MET);
}

// Days 8 and 9 make two login days of the second week. Moving between them again adds nothing,
// while day 11 is new and makes three, with day 10 left out.
TEST_F(BxActServer, ADayIsCountedOnceWhicheverWayTheClockMoves) {
    moveTo(8);
    moveTo(9);
    EXPECT_EQ(loginTab(peer).days, 2);
    for (const int day : {8, 9, 8, 9}) {
        moveTo(day);
        EXPECT_EQ(loginTab(peer).days, 2) << "back and forth to day " << day;
    }
    moveTo(11);
    EXPECT_EQ(loginTab(peer).days, 3);
}

TEST(BxActServerRestart, TheDaysCountedBeforeARestartAreCountedOnceAfterIt) {
    const ServerOptions options{.dataFolder = scratchFolder(), .openingDay = 8};
    int64_t id = 0;
    {
        // The block ends this server before the next one starts on the same folder, so the count
        // can come only from what was stored there.
        Server earlier(options);
        Player& role = earlier.domain<Accounts>().create("snow", {"踏雪"});
        // The id is copied out because the role reference does not outlive its server.
        id = role.id;
        LocalPeer peer(earlier);
        peer.play(role);
        ASSERT_EQ(earlier.domain<GameMaster>().run(role, "day 9"), "");
        EXPECT_EQ(loginTab(peer).days, 2);
    }
    // The restarted server's clock stands on its opening day again, a day the role has already been counted for.
    Server later(options);
    Player* role = later.findPlayer(id);
    ASSERT_TRUE(role);
    LocalPeer peer(later);
    peer.play(*role);
    EXPECT_EQ(loginTab(peer).days, 2);
}

}  // namespace

}  // namespace bxActServerTest
