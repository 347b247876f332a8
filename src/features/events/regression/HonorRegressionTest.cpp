/*
 * Checks the client's side of the event with replies written as protobuf text and delivered by
 * hand. The tests read what the client sent through requests(), then deliver an answer and look at
 * the texts shown, the toasts or the model's badges. A bare call of requests() clears what was
 * sent before, so that the next look sees only new messages. Window tests start with open(), which
 * leaves the tabs built and the first page waiting for its rows.
 */
#include <fmt/format.h>

#include "config/ActIconConstant.h"
#include "engine/Node.h"
#include "features/events/regression/HonorRegressionModel.h"
#include "proto/main_ui.pb.h"
#include "proto/regression.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"

namespace honorRegressionTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::UnorderedElementsAre;

// Three login rows in the order 3, 1, 2, to show that the tab sorts them, with one of each state:
// day 1 claimed, day 2 claimable and day 3 not reached. Day 2 is thus the one row with a button
// and the one reason for a badge.
constexpr const char* SEVEN_DAYS =
    "days: 2 list { type: 3 sort_id: 3 desc: '第3天' state: 0 } list { type: 1 sort_id: 1 desc: '第1天' state: 2 } "
    "list { type: 2 sort_id: 2 desc: '第2天' state: 1 list { type_id: 22700102 num: 1 } }";

class HonorRegression : public ClientTest {
protected:
    static HonorRegressionModel& model() { return HonorRegressionModel::getInstance(); }
    // An op_type of 1 turns the icon on and 2 turns it off.
    void switchIcon(bool on) {
        deliver<m_icon_switch_toc>(
            fmt::format("icon_id: {} op_type: {}", int64_t{ActIconConstant::HONORREGRESSION}, on ? 1 : 2));
    }
    // The order sent differs from both the types and the sort_ids: sorted, the tabs come as type
    // 2, type 1, type 3. The end lies an hour ahead of the game's server time, so the pages count
    // down instead of showing an ended event.
    static std::string acts() {
        const int64_t end = gameGlobal().serverTime + 3600;
        return fmt::format(
            "list {{ type: 3 sort_id: 3 end_time: {0} }} list {{ type: 2 sort_id: 1 end_time: {0} }} "
            "list {{ type: 1 sort_id: 2 end_time: {0} }}",
            end);
    }
    // Opening asks for the sub-activities alone; the rows are asked for by a page, and pages exist
    // only after this answer. The request of the first page is left for the test to read.
    void open() {
        openPanel(EventType::OPEN_CLOSE_HONORREGRESSION_VIEW);
        frame();
        EXPECT_EQ(requests(), Texts{"m_regression_info_tos"});
        deliver<m_regression_info_toc>(acts());
        frame();
    }
};

TEST_F(HonorRegression, TheStatesAreAskedForHalfAMinuteAfterEnteringWhileTheIconIsOn) {
    switchIcon(true);
    enterGame();
    requests();
    // 29 seconds are just short of the half minute, and 1.5 more make 30.5, just past it.
    advance(29);
    EXPECT_THAT(requests(), testing::Not(Contains("m_regression_info_tos")));
    advance(1.5);
    EXPECT_THAT(requests(), Contains("m_regression_info_tos"));
    deliver<m_regression_info_toc>(acts());
    // The answer lists types 1, 2 and 3, but only two requests follow: the come-back gifts have
    // nothing to claim and are not asked about.
    EXPECT_THAT(requests(), UnorderedElementsAre("m_regression_seven_day_info_tos", "m_regression_first_pay_info_tos"));
    deliver<m_regression_seven_day_info_toc>(SEVEN_DAYS);
    EXPECT_TRUE(model().isNotice());
}

TEST_F(HonorRegression, WithTheIconOffNothingIsAsked) {
    switchIcon(false);
    enterGame();
    requests();
    // 31 seconds go past the moment at which the request would leave with the icon on.
    advance(31);
    EXPECT_THAT(requests(), testing::Not(Contains("m_regression_info_tos")));
}

TEST_F(HonorRegression, TabsFollowTheirSortAndRowsTheirs) {
    open();
    const Texts shown = texts();
    // Gives a label's place among the texts shown, so comparing two places compares their order on
    // the screen.
    const auto at = [&](const char* label) { return std::ranges::find(shown, label) - shown.begin(); };
    EXPECT_LT(at("七日登陆"), at("回归送礼"));
    EXPECT_LT(at("回归送礼"), at("首充送礼"));
    // Only the page of the first tab has asked for its rows, though three tabs were built.
    EXPECT_EQ(requests(), Texts{"m_regression_seven_day_info_tos"});
    deliver<m_regression_seven_day_info_toc>(SEVEN_DAYS);
    EXPECT_EQ(textOf("days"), "2");
    const Texts rows = texts();
    // Searches a fresh list of texts, as the one read above was taken before the rows came.
    const auto row = [&](const char* text) { return std::ranges::find(rows, text) - rows.begin(); };
    EXPECT_LT(row("第1天"), row("第2天"));
    EXPECT_LT(row("第2天"), row("第3天"));
    // A later answer builds no other tabs.
    deliver<m_regression_info_toc>("list { type: 4 sort_id: 1 }");
    EXPECT_FALSE(shows("每日累充"));
}

TEST_F(HonorRegression, TheLoginDayAndTodaysRechargeReadOnWithoutAGapWhateverTheDigits) {
    open();
    // Short and long numbers for both figures: a unit with a fixed place would be covered by the
    // long one or stand apart from the short one.
    const struct {
        const char* reply;
        const char* number;
        const char* unit;
    } cases[] = {{"days: 2", "days", "daysUnit"},
                 {"days: 1234", "days", "daysUnit"},
                 {"today_pay: 0", "pay", "payGold"},
                 {"today_pay: 1234567", "pay", "payGold"}};
    for (const auto& [reply, number, unit] : cases) {
        SCOPED_TRACE(reply);
        deliver<m_regression_seven_day_info_toc>(reply);
        const Rect figure = find(number)->getWorldBox(), after = find(unit)->getWorldBox();
        EXPECT_GE(after.x, figure.right()) << "the unit does not cover the number";
        // The page leaves a gap of 4, which lies between the two bounds of 0 and 6.
        EXPECT_LE(after.x - figure.right(), 6) << "连续登陆第2天 reads as one";
    }
}

TEST_F(HonorRegression, AClaimMarksItsRowAndClearsTheBadge) {
    open();
    deliver<m_regression_seven_day_info_toc>(SEVEN_DAYS);
    requests();
    EXPECT_TRUE(model().getNoticeByType(HonorRegressionModel::SEVEN_DAY));
    // Finds the one claim button there is, on the row of day 2, hence type 2 in the request.
    tap("领取奖励");
    EXPECT_EQ(requests(), Texts{"m_regression_seven_day_fetch_tos type: 2"});
    deliver<m_regression_seven_day_fetch_toc>("type: 2");
    EXPECT_THAT(toasts(), Contains("领取成功！"));
    // The badge goes out because no other row was claimable: day 1 was claimed before and day 3 is
    // not reached.
    EXPECT_FALSE(model().getNoticeByType(HonorRegressionModel::SEVEN_DAY));
    EXPECT_FALSE(shows("领取奖励"));
    // A claim of another kind leaves the rows shown alone, and a refused one changes nothing.
    deliver<m_regression_first_pay_fetch_toc>("type: 1");
    EXPECT_TRUE(shows("第3天"));
    deliver<m_regression_seven_day_fetch_toc>("err_code: 20 type: 3");
    EXPECT_FALSE(model().isNotice());
}

TEST_F(HonorRegression, AnEmptyListKeepsTheRows) {
    open();
    deliver<m_regression_seven_day_info_toc>(SEVEN_DAYS);
    // An answer with a new day but no rows: the figure may change, the list stays.
    deliver<m_regression_seven_day_info_toc>("days: 3");
    EXPECT_TRUE(shows("第2天"));
}

}  // namespace

}  // namespace honorRegressionTest
