#include <gmock/gmock.h>

#include "devserver/core/Calendar.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Roles.h"
#include "proto/festival_activity.pb.h"
#include "proto/system.pb.h"

namespace celebrationServerTest {

namespace {

using namespace devserver;

/// The mount line's third stage: its pack for 5,040 diamonds, with 840 bound diamonds back.
constexpr int LINE = 124, STAGE = 3;
constexpr int64_t PACK = 23500128, PRICE = 5040, REBATE = 840;

moxproto::m_festival_activity_jinjie_buy_tos buying() {
    moxproto::m_festival_activity_jinjie_buy_tos request;
    request.set_jinjie_id(LINE);
    request.set_jinjie_level(STAGE);
    return request;
}

TEST(CelebrationServer, TheAdvancementPackCostsItsPriceOnceAndARoleWithoutTheMeansIsToldWhy) {
    Server server;
    LocalPeer peer(server);
    Player& veteran = server.domain<Accounts>().veteran();
    peer.play(veteran);
    const int64_t gold = Roles::of(veteran).attr().gold(), bound = Roles::of(veteran).attr().gold_bind();

    peer.send(buying());
    EXPECT_EQ(peer.take<moxproto::m_festival_activity_jinjie_buy_toc>().size(), 1);
    EXPECT_EQ(Roles::of(veteran).attr().gold(), gold - PRICE);
    EXPECT_EQ(Roles::of(veteran).attr().gold_bind(), bound + REBATE);
    EXPECT_EQ(Bag::count(veteran, PACK), 1);
    const auto state = peer.take<moxproto::m_festival_activity_info_toc>().at(0);
    EXPECT_EQ(std::pair(state.jinjie_id(), state.jinjie_level()), std::pair(LINE, STAGE));

    peer.send(buying());
    EXPECT_EQ(peer.take<moxproto::m_system_error_toc>().at(0).error_no(), ERR_ALREADY_FETCHED);
    EXPECT_EQ(Bag::count(veteran, PACK), 1);

    LocalPeer poorPeer(server);
    Player& poor = server.domain<Accounts>().create("poor", {"穷书生"});
    poorPeer.play(poor);
    poorPeer.send(buying());
    EXPECT_EQ(poorPeer.take<moxproto::m_system_error_toc>().at(0).error_info(), "钻石不足。");
    EXPECT_EQ(Bag::count(poor, PACK), 0);
}

TEST(CelebrationServer, EveryTabCountsDownToTheEndOfTheCelebrationsWeekFromTheOpeningDay) {
    Server server;
    LocalPeer peer(server);
    Player& veteran = server.domain<Accounts>().veteran();
    peer.play(veteran);
    const auto secondsLeft = [&peer](int type) {
        moxproto::m_festival_activity_info_tos request;
        request.set_type(type);
        peer.send(request);
        return peer.take<moxproto::m_festival_activity_info_toc>().at(0).time();
    };
    const Calendar& calendar = server.calendar();
    // The seconds to the week's last second, so that the end that the client takes (now and them) is that second.
    const auto weekLeft = [&calendar](int64_t weeks) {
        return Calendar::lastSecondOf(calendar.openedTime(), weeks * 7) - calendar.now();
    };
    constexpr int GIFT = 22, ADVANCE = 27;
    ASSERT_EQ(server.domain<GameMaster>().run(veteran, "day 2"), "");
    EXPECT_EQ(secondsLeft(GIFT), weekLeft(1)) << "the scripted tab";
    EXPECT_EQ(secondsLeft(ADVANCE), weekLeft(1)) << "the domain's tab";

    // A day later there is a day less; the eighth day begins the next week.
    ASSERT_EQ(server.domain<GameMaster>().run(veteran, "day 3"), "");
    EXPECT_EQ(secondsLeft(GIFT), weekLeft(1));
    ASSERT_EQ(server.domain<GameMaster>().run(veteran, "day 8"), "");
    EXPECT_EQ(secondsLeft(GIFT), weekLeft(2));
    EXPECT_EQ(secondsLeft(ADVANCE), 7 * 24 * 3600 - 1 - (calendar.now() - calendar.midnight()));
}

}  // namespace

}  // namespace celebrationServerTest
