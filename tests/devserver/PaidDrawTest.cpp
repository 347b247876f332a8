/*
 * Runs one parameterised test over a table of paid draws, each row supplying its own setup,
 * possible prizes, cost reading and request. For each row the test fills the veteran's bag, sends
 * the request and expects a refusal that changes neither cost nor prizes. It then makes room and
 * sends the same request again, which must succeed, charge the role and give a prize. The rows
 * hide the differences between the protocols behind a single integer result, so the test body
 * needs no case for any particular draw.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <google/protobuf/text_format.h>

#include <functional>
#include <string>
#include <vector>

#include "config/codes/PrayerOperations.h"
#include "config/derived/Festivals.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Payments.h"
#include "devserver/domains/Roles.h"
#include "game/items/ItemConstant.h"
#include "game/util/Numbers.h"
#include "proto/cross_tuangou.pb.h"
#include "proto/cross_wheel.pb.h"
#include "proto/jieri_jidc.pb.h"
#include "proto/jieri_qifu.pb.h"
#include "proto/linglongtower.pb.h"
#include "proto/lucky_corona.pb.h"
#include "proto/system.pb.h"
#include "proto/yuan_dan.pb.h"
#include "support/FullBag.h"
#include "support/VeteranOnServer.h"

namespace paidDrawTest {

namespace {

using namespace devserver;

constexpr int64_t TOWER_KEY = 1222103, WISH_COIN = 2000690;

/// A draw or a purchase that costs something before it gives its prizes.
struct PaidDraw {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    /// Gives the role what the draw costs, on top of what the veteran holds.
    std::function<void(Server&, Player&)> ready;
    /// Everything that the draw may give.
    std::function<std::vector<int64_t>(Server&)> prizes;
    /// What the draw takes, as the role holds it.
    std::function<std::vector<int64_t>(Player&)> cost;
    /// Sends the request: the code of the refusal, 0 once drawn.
    std::function<int(LocalPeer&)> draw;
};

/// A draw that sends the request of those fields (in Protocol Buffers text) and hears the code of its reply.
template <class Request, class Reply>
std::function<int(LocalPeer&)> answerTo(const std::string& fields) {
    // Two negative results stand apart from the server's codes: -2 when the text doesn't parse
    // into the request, -1 when no reply came. If several replies came, the last one counts. The
    // text is captured by copy because the returned function outlives the argument.
    return [fields](LocalPeer& peer) {
        Request request;
        if (!google::protobuf::TextFormat::ParseFromString(fields, &request)) return -2;
        peer.send(request);
        const auto replies = peer.take<Reply>();
        return replies.empty() ? -1 : replies.back().err_code();
    };
}

// For draws whose prizes don't depend on the server's state; the list is copied into the function,
// which ignores its argument.
std::function<std::vector<int64_t>(Server&)> fixed(std::vector<int64_t> prizes) {
    return [prizes](Server&) { return prizes; };
}

int64_t gold(Player& player) {
    return Roles::money(player, MONEY_TYPE_GOLD);
}

// A row may leave out ready, as TenPrayers does; the function is then empty and the test skips it.
const std::vector<PaidDraw> PAID_DRAWS{
    {.name = "LotteryTowerExploration",
     .ready = [](Server& server, Player& player) { ASSERT_TRUE(server.domain<Bag>().add(player, TOWER_KEY, 5)); },
     .prizes = fixed({33000018, 6402001, 20603006, 20505000, 31500004, 23500603, 22700107}),  // the first floor's
     .cost = [](Player& player) { return std::vector{Bag::count(player, TOWER_KEY)}; },
     .draw = answerTo<moxproto::m_linglongtower_do_tos, moxproto::m_linglongtower_do_toc>("delaye_ms: 3")},
    {.name = "LuckyWheelSpin",
     // A spin is earned by today's recharge of the row's pay.
     .ready =
         [](Server& server, Player& player) {
             // The row is chosen by the server's own weekday, and prizes below makes the same
             // lookup, so the recharge and the expected prizes belong to the same day.
             const auto* today = gameconfig::cfg_lucky_coronaByDay().find(server.calendar().weekday());
             ASSERT_TRUE(today);
             server.domain<Payments>().recharge(player, today->pay() / GameUtil::getPayRatio());
         },
     .prizes =
         [](Server& server) {
             // Without a row for today the loop never runs and the list stays empty, which the
             // test rejects before it fills the bag.
             std::vector<int64_t> prizes;
             const auto* today = gameconfig::cfg_lucky_coronaByDay().find(server.calendar().weekday());
             for (int slot = 1; today && slot <= 8; ++slot) prizes.push_back(today->reward(slot).typeid_);
             return prizes;
         },
     .cost = [](Player& player) { return std::vector{player.daily("luckywheel.used")}; },
     .draw = answerTo<moxproto::m_lucky_corona_fetch_tos, moxproto::m_lucky_corona_fetch_toc>("num: 1")},
    {.name = "FeastTastes",
     .ready = [](Server& server,
                 Player& player) { ASSERT_TRUE(server.domain<Bag>().add(player, ItemId::HOLIDAY_TOKEN, 3, true)); },
     .prizes = fixed({20503021, 20503022, 20503023, 20503024, 20503025, 20503026, 20503027, 20503028}),
     .cost =
         [](Player& player) {
             // Both means of payment are read, so a refused draw that took only one of them would
             // still be noticed.
             return std::vector{Bag::count(player, ItemId::HOLIDAY_TOKEN), gold(player)};
         },
     // Three tickets, and diamonds for the other seven tastes.
     .draw = answerTo<moxproto::m_jieri_jidc_pinchang_tos, moxproto::m_jieri_jidc_pinchang_toc>("num: 10")},
    {.name = "TenPrayers",
     .prizes = fixed({22700101, 22700102, 20503004, 20503001, 20503005, 20503006}),
     .cost =
         [](Player& player) {
             return std::vector{gold(player), player.counters["jieri.qifu.time"]};
         },
     .draw = answerTo<moxproto::m_jieri_qifu_tos, moxproto::m_jieri_qifu_toc>(
         fmt::format("type: {}", static_cast<int>(PRAY_TEN)))},
    {.name = "Wish",
     .ready = [](Server& server, Player& player) { ASSERT_TRUE(server.domain<Bag>().add(player, WISH_COIN, 3)); },
     .prizes = fixed({22700101}),
     .cost =
         [](Player& player) {
             return std::vector{Bag::count(player, WISH_COIN), player.daily("yuandan.wishes")};
         },
     .draw = answerTo<moxproto::m_yuan_dan_xu_yuan_tos, moxproto::m_yuan_dan_xu_yuan_toc>("num: 2")},
    {.name = "CrossWheelTenDraws",
     .prizes = fixed({22700101, 310010, 22700102, 22700107, 22700108}),
     .cost = [](Player& player) { return std::vector{gold(player)}; },
     .draw =
         [](LocalPeer& peer) {
             // Written out by hand because this reply carries a success flag where answerTo
             // expects an error code.
             moxproto::m_cross_wheel_lottery_tos request;
             request.set_type(1);
             peer.send(request);
             const auto replies = peer.take<moxproto::m_cross_wheel_lottery_toc>();
             if (replies.empty()) return -1;
             if (replies.back().is_success()) return 0;
             // The reply says only that it failed; the notice says why.
             const auto notices = peer.take<moxproto::m_system_error_toc>();
             // The last notice gives the code; -1 means that the draw failed without any notice.
             return notices.empty() ? -1 : notices.back().error_no();
         }},
    {.name = "GroupBuy",
     .prizes = fixed({22700101}),
     .cost = [](Player& player) { return std::vector{Bag::count(player, ItemId::GROUP_BUY_VOUCHER)}; },
     .draw = answerTo<moxproto::m_cross_tuangou_gift_buy_tos, moxproto::m_cross_tuangou_gift_buy_toc>("gift_id: 101")},
};

class PaidDrawIntoAFullBag : public VeteranOnServer, public testing::WithParamInterface<PaidDraw> {};

TEST_P(PaidDrawIntoAFullBag, IsRefusedBeforeItTakesAnythingAndIsDrawnOnceThereIsRoom) {
    const PaidDraw& paid = GetParam();
    Bag& bag = server.domain<Bag>();
    // Must come before the bag is filled, since most rows add the cost to the bag as items.
    if (paid.ready) paid.ready(server, veteran);
    const std::vector<int64_t> prizes = paid.prizes(server);
    ASSERT_FALSE(prizes.empty());
    ASSERT_NO_FATAL_FAILURE(fillBag(bag, veteran, prizes));
    // Counts afresh on each call. A prize listed twice would be counted twice, which does no harm
    // as the sum is only compared with 0.
    const auto prizesHeld = [&] {
        int64_t held = 0;
        for (const int64_t prize : prizes) held += Bag::count(veteran, prize);
        return held;
    };
    // Read after the setup, so that what ready grants isn't mistaken for a change made by the
    // draw.
    const std::vector<int64_t> before = paid.cost(veteran);

    // A missing reply (-1) or an unparsable request (-2) fails here too, so silence can't pass for
    // a refusal.
    EXPECT_EQ(paid.draw(peer), ERR_BAG_POS_NOT_ENOUGH);
    EXPECT_EQ(paid.cost(veteran), before) << "nothing is taken";
    EXPECT_EQ(prizesHeld(), 0);

    ASSERT_NO_FATAL_FAILURE(makeRoom(bag, veteran, 10));
    EXPECT_EQ(paid.draw(peer), 0);
    // Compares for difference, not for less, because a cost may be a tally such as luckywheel.used
    // as well as a balance.
    EXPECT_NE(paid.cost(veteran), before) << "paid now";
    // One prize from the list is enough, as the test doesn't foresee which one is drawn.
    EXPECT_GT(prizesHeld(), 0);
}

INSTANTIATE_TEST_SUITE_P(PaidDraws, PaidDrawIntoAFullBag, testing::ValuesIn(PAID_DRAWS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace paidDrawTest
