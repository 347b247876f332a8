#include <gmock/gmock.h>

#include <map>

#include "base/Clock.h"
#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/GameMaster.h"
#include "proto/jieri.pb.h"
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

/// A new role, in the game.
Player& playNewRole(Server& server, LocalPeer& peer) {
    Player& player = server.domain<Accounts>().create("holiday", {"过节人"});
    peer.play(player);
    return player;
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

// A new role on the holiday's last day: it comes in, recharges, plays past midnight into the next holiday, and comes
// back on the day after, each day counted once and the recharges and claims of a holiday its own; the hub's list ends
// with the holiday.
TEST(HolidayRewards, TheLoginAndTheRechargeCountEachHolidayAndADayBegunInPlayCountsTooAndTheNextStartsAtNone) {
    Server server{{.openingDay = 10, .startSecondOfDay = 23 * 3600 + 59 * 60}};
    LocalPeer peer(server);
    Player& player = playNewRole(server, peer);
    const auto days = [&] {
        peer.take<m_jieri_denglu_info_toc>();
        peer.send(m_jieri_denglu_info_tos());
        return peer.take<m_jieri_denglu_info_toc>().at(0).days();
    };
    const auto hubEnds = [&] {
        peer.send(m_jieri_desc_tos());
        return peer.take<m_jieri_desc_toc>().at(0).jieri_list(0).end_time();
    };
    const auto recharged = [&] {
        peer.take<m_jieri_recharge_toc>();
        peer.send(m_jieri_recharge_tos());
        return peer.take<m_jieri_recharge_toc>().at(0).pay_total();
    };
    EXPECT_EQ(days(), 1);
    EXPECT_EQ(hubEnds(), server.calendar().tomorrow() - 1) << "the last second of the tenth day ends the first holiday";
    EXPECT_EQ(server.domain<GameMaster>().run(player, "recharge 1"), "");
    EXPECT_EQ(recharged(), 5000);
    m_jieri_denglu_fetch_tos first;
    first.set_days(1);
    EXPECT_EQ(codeOf<m_jieri_denglu_fetch_toc>(peer, first), GIVEN);

    Clock::advance(120);  // past midnight, while the role plays
    server.poll();
    EXPECT_EQ(server.calendar().serverDay(), 11);
    EXPECT_EQ(days(), 1) << "the new holiday's first day, counted as it began";
    EXPECT_EQ(recharged(), 0);
    EXPECT_EQ(server.domain<GameMaster>().run(player, "recharge 2"), "");
    EXPECT_EQ(recharged(), 10000);
    EXPECT_EQ(hubEnds(), server.calendar().midnight() + 10 * Calendar::SECONDS_A_DAY - 1);
    EXPECT_EQ(codeOf<m_jieri_denglu_fetch_toc>(peer, first), GIVEN) << "a claim of the new holiday";
    EXPECT_EQ(days(), 1) << "asked again, the same day";

    peer.play(player);
    EXPECT_EQ(days(), 1) << "a second login of the day";
    server.calendar().setServerDay(12);
    peer.play(player);
    EXPECT_EQ(days(), 2);
}

// The hub's list marks the rebate, the login and the consecutive recharge only while one of their rows waits to be
// claimed: a new role has its first login to claim and nothing recharged, and the next holiday starts with nothing
// to claim but its first login.
TEST(HolidayRewards, TheHubsListMarksAPageOnlyWhileARowOfItWaits) {
    Server server{{.openingDay = 10}};
    LocalPeer peer(server);
    Player& player = playNewRole(server, peer);
    const auto marked = [&] {
        peer.take<m_jieri_desc_toc>();
        peer.send(m_jieri_desc_tos());
        std::map<int64_t, bool> marks;
        const m_jieri_desc_toc list = peer.take<m_jieri_desc_toc>().at(0);
        for (const auto& activity : list.jieri_list()) {
            if (activity.id() == 101 || activity.id() == 107 || activity.id() == 114) {
                marks[activity.id()] = activity.is_reward();
            }
        }
        return marks;
    };
    using Marks = std::map<int64_t, bool>;
    EXPECT_EQ(marked(), (Marks{{101, false}, {107, true}, {114, false}}));

    m_jieri_denglu_fetch_tos first;
    first.set_days(1);
    EXPECT_EQ(codeOf<m_jieri_denglu_fetch_toc>(peer, first), GIVEN);
    EXPECT_EQ(server.domain<GameMaster>().run(player, "recharge 1"), "");
    EXPECT_EQ(marked(), (Marks{{101, true}, {107, false}, {114, true}}));

    server.calendar().setServerDay(11);
    EXPECT_EQ(marked(), (Marks{{101, false}, {107, true}, {114, false}})) << "the next holiday";
}

}  // namespace

}  // namespace holidayRewardsTest
