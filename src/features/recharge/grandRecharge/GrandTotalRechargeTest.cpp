/*
 * Drives the client with hand-written server messages and checks the sorted rows, the red dot, the
 * outgoing requests and the panel's texts. tier() writes the message text, deliver() hands it in,
 * and the tests then read the shared model or the open panel. Order matters: a claim reply acts on
 * the state delivered before it.
 */
#include <fmt/format.h>

#include "config/Table.h"
#include "features/recharge/grandRecharge/GrandTotalRechargeModel.h"
#include "proto/accpay.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/SettledClientTest.h"
#include "tables/misc_config.h"

namespace grandTotalRechargeTest {

using namespace moxproto;

namespace {

using Model = GrandTotalRechargeModel;
using testing::Contains;

/// A tier's five rows: the statuses of days 1 to 4 and of the row of all four days.
std::string tier(int64_t accpay, std::array<int, 5> status) {
    std::string rows = fmt::format("accpay_list {{ accpay: {} ", accpay);
    for (int day = 1; day <= 4; ++day)
        rows += fmt::format("day_list {{ day: {} status: {} rewards {{ key: 22700101 val: {} }} }} ", day,
                            status[day - 1], day);
    // Day 0 stands for all four days; the last closing brace also ends the tier's block.
    rows += fmt::format("day_list {{ day: 0 status: {} rewards {{ key: 22700107 val: 1 }} }} }} ", status[4]);
    return rows;
}

class GrandTotalRecharge : public SettledClientTest {
protected:
    static Model& model() { return Model::getInstance(); }
    void open() {
        openPanel(EventType::OPEN_CLOSE_GRANDTORECHARGE_VIEW);
        frame();
    }
    static std::vector<int64_t> days(int tierIndex) {
        std::vector<int64_t> order;
        // tierIndex counts from 0 here, unlike the model's tiers, and the read itself sorts the
        // rows.
        for (const auto& row : model().getAccpayInfo().accpay_list(tierIndex).day_list()) order.push_back(row.day());
        return order;
    }
};

TEST_F(GrandTotalRecharge, TheStateIsAskedForASecondAfterEnteringAndSetsTheDot) {
    EXPECT_FALSE(model().isNotice());
    ClientTest::SetUp();
    enterGame();
    // Entering alone sends no request; it has gone out by 1.1 seconds later.
    EXPECT_THAT(requests(), testing::Not(Contains("m_accpay_info_tos")));
    advance(1.1);
    EXPECT_THAT(requests(), Contains("m_accpay_info_tos"));
    deliver<m_accpay_info_toc>(tier(30000, {2, 1, 0, 0, 0}));
    EXPECT_TRUE(model().isNotice());
}

TEST_F(GrandTotalRecharge, RowsGoClaimableThenUnmetThenClaimedWithTheFourDayRowLast) {
    deliver<m_accpay_info_toc>(tier(30000, {2, 1, 0, 1, 0}));
    // Days 2 and 4 have status 1, day 3 has 0 and day 1 has 2; day 0 stays last whatever its
    // status.
    EXPECT_EQ(days(0), (std::vector<int64_t>{2, 4, 3, 1, 0}));
    deliver<m_accpay_fetch_toc>("accpay: 30000 day: 2");
    // Day 2 is now claimed and joins day 1, behind the open rows.
    EXPECT_EQ(days(0), (std::vector<int64_t>{4, 3, 1, 2, 0}));
    deliver<m_accpay_fetch_toc>("accpay: 777 day: 4");
    EXPECT_EQ(days(0), (std::vector<int64_t>{4, 3, 1, 2, 0})) << "an unknown tier changes nothing";
}

TEST_F(GrandTotalRecharge, TabsAreNamedInYuanRoundedUpAndClaimsNameTheirTier) {
    // Ten diamonds make a yuan here, so the 250 paid read as 25 yuan.
    config::substitute(gameconfig::misc_config, "key,value\npay_gold_ratio,10\n");
    open();
    EXPECT_EQ(requests(), Texts{"m_accpay_info_tos"});
    deliver<m_accpay_info_toc>("pay_gold: 250 " + tier(995, {1, 0, 0, 0, 0}) + tier(1000, {2, 2, 2, 2, 1}));
    EXPECT_NE(find("充值100元", 2), nullptr) << "995 and 1000 diamonds both make 100 yuan";
    EXPECT_EQ(textOf("paid"), "今日已充值：25元");
    tap("领取奖励");
    EXPECT_EQ(requests(), Texts{"m_accpay_fetch_tos accpay: 995 day: 1"});
    EXPECT_TRUE(shows("未达成"));
    tap("tab2");
    tap("fourClaim");
    // The field for day 0 holds its default and is left out of the request's text.
    EXPECT_EQ(requests(), Texts{"m_accpay_fetch_tos accpay: 1000"});
    deliver<m_accpay_fetch_toc>("accpay: 1000 day: 0");
    EXPECT_THAT(toasts(), Contains("领奖成功"));
    EXPECT_EQ(find("fourClaim"), nullptr);
    EXPECT_NE(find("fourClaimed"), nullptr);
}

TEST_F(GrandTotalRecharge, ARefusedClaimIsNoSuccess) {
    deliver<m_accpay_info_toc>(tier(30000, {1, 0, 0, 0, 0}));
    deliver<m_accpay_fetch_toc>("err_code: 19 accpay: 30000 day: 1");
    EXPECT_THAT(toasts(), testing::Not(Contains("领奖成功")));
    // The row keeps status 1 after the refusal, so the dot stays.
    EXPECT_TRUE(model().isNotice());
}

}  // namespace

}  // namespace grandTotalRechargeTest
