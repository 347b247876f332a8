/*
 * Tests the daily consumption panel and its model by delivering server messages as text and
 * reading back the texts shown and the requests sent. The gifts in these messages need 300, 800
 * and 2000 diamonds, and the cases choose spendings around those steps.
 */
#include <fmt/format.h>

#include "features/recharge/dailyConsume/DailyConsumeModel.h"
#include "proto/consume_activity.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/EnteredClientTest.h"

namespace dailyConsumeTest {

using namespace moxproto;

namespace {

using Model = DailyConsumeModel;

/// The gifts of the day as the server describes them, with what has been spent.
std::string info(int64_t spent, const char* fetched = "") {
    // The second argument is pasted in as message text, so it must be a whole field or empty. Only
    // the first gift lists items.
    return fmt::format(
        "consume_gold: {} {} rewards_list {{ id: 1 need_gold: 300 items {{ key: 22700101 val: 2 }} }} "
        "rewards_list {{ id: 2 need_gold: 800 }} rewards_list {{ id: 3 need_gold: 2000 }}",
        spent, fetched);
}

class DailyConsume : public EnteredClientTest {
protected:
    static Model& model() { return Model::getInstance(); }
    void open() {
        openPanel(EventType::OPEN_CLOSE_DAILYCONSUME_VIEW);
        frame();
    }
    // Gives the position of the first text that starts with the piece, or the number of texts when
    // none does.
    static size_t at(const Texts& shown, std::string_view piece) {
        return std::ranges::find_if(shown, [piece](const std::string& text) { return text.find(piece) == 0; }) -
               shown.begin();
    }
};

TEST_F(DailyConsume, TheGiftsAreThoseOfTheServersWeekday) {
    // The sandbox stands on a Wednesday at noon, UTC+8.
    EXPECT_EQ(Model::getCurrentConfig().front().week(), 3);
    // Sunday at three in the morning on the server's clock is still Saturday in UTC.
    gameGlobal().serverTime += 3 * 86400 + 15 * 3600;
    // Wednesday noon plus three days and fifteen hours is Sunday 03:00, which is weekday 7 here.
    EXPECT_EQ(Model::getCurrentConfig().front().week(), 7);
}

TEST_F(DailyConsume, RowsFollowTheSpendingAndAClaimMovesItsRowLast) {
    open();
    EXPECT_EQ(requests(), Texts{"m_consume_activity_info_tos"});
    EXPECT_TRUE(shows("1/1000"));
    deliver<m_consume_activity_info_toc>(info(500));
    // Spending 500 passes the first gift's 300 and falls 300 short of the second's 800, hence the
    // 300 in the progress line.
    EXPECT_TRUE(shows("500/800"));
    EXPECT_EQ(textOf("progress"), "再消费300钻石即可获得消费中礼包");
    tap("领取奖励");
    EXPECT_EQ(requests(), Texts{"m_consume_activity_fetch_tos id: 1"});
    deliver<m_consume_activity_fetch_toc>("id: 1");
    const Texts shown = texts();
    // Once gift 1 is claimed, its row must come after the row of gift 2.
    EXPECT_LT(at(shown, "今日累计消费800"), at(shown, "今日累计消费300"));
    EXPECT_TRUE(shows("已领取"));
}

TEST_F(DailyConsume, TheProgressLineGoesOnceEveryGiftIsReached) {
    open();
    deliver<m_consume_activity_info_toc>(info(2500));
    EXPECT_TRUE(shows("2500/2000"));
    EXPECT_FALSE(shows("再消费"));
    // A later reply with only 100 spent does not bring the line back.
    deliver<m_consume_activity_info_toc>(info(100));
    EXPECT_FALSE(shows("再消费"));
}

TEST_F(DailyConsume, TheRedDotFollowsOnlyTheServersWord) {
    deliver<m_consume_activity_info_toc>(info(900));
    // Spending 900 covers two gifts, yet the dot stays off until the server's notice arrives, and
    // the claim below does not put it out.
    EXPECT_FALSE(model().isNotice());
    deliver<m_consume_activity_info2_toc>("show_n: true");
    EXPECT_TRUE(model().isNotice());
    deliver<m_consume_activity_fetch_toc>("id: 1");
    EXPECT_TRUE(model().isNotice());
    deliver<m_consume_activity_info2_toc>("show_n: false");
    EXPECT_FALSE(model().isNotice());
}

}  // namespace

}  // namespace dailyConsumeTest
