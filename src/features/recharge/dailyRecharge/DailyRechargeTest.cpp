/*
 * Drives the recharge panels of an entered client by delivering server replies as text, then
 * checks the panels, the requests sent, the tips and the model. In the replies, state 0 is not
 * reached, 1 is claimable and 2 is claimed. Reading requests() yields what was sent since the last
 * reading, so the order of the checks matters. The cases cover today's gifts, the give-away, the
 * single payments and the record read by other halls.
 */
#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "features/recharge/dailyRecharge/DailyRechargeModel.h"
#include "proto/activity_recharge.pb.h"
#include "proto/recharge_fangsong.pb.h"
#include "proto/single_pay.pb.h"
#include "proto/today_recharge.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"
#include "support/EnteredClientTest.h"

namespace dailyRechargeTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;
using Model = DailyRechargeModel;

// One gift, already claimed: the smallest reply that makes isAllClaimed() true with a list that is
// not empty.
constexpr const char* ALL_CLAIMED = "pay_num: 9 today_recharge { pay_num: 6 state: 2 }";

// Three gifts at 100, 300 and 500 with 200 paid, whose states are the arguments. The doubled
// braces are literal ones for fmt.
std::string gifts(int a, int b, int c) {
    return fmt::format(
        "pay_num: 200 today_recharge {{ pay_num: 100 state: {} item_list {{ key: 22700101 val: 1 }} }} "
        "today_recharge {{ pay_num: 300 state: {} }} today_recharge {{ pay_num: 500 state: {} }}",
        a, b, c);
}

class DailyRecharge : public EnteredClientTest {
protected:
    static Model& model() { return Model::getInstance(); }
    void SetUp() override {
        EnteredClientTest::SetUp();
        toasts();
    }
    static bool isOpen(const char* view) { return std::ranges::count(panels(), view) > 0; }
};

// The controller starts with openRequested_ set, so the first reply opens the panel although
// nothing is claimable. That clears the flag, and from then on an unasked reply needs a claimable
// gift.
TEST_F(DailyRecharge, TheFirstGiftsOfARunOpenThePanelAndLaterOnesOnlyWhenClaimable) {
    deliver<m_today_recharge_act_info_toc>(gifts(2, 0, 0));
    EXPECT_TRUE(isOpen("DailyRechargeView"));
    // The first gift is claimed, so the unmet one at 300 is shown: 300 - 200 leaves 100.
    EXPECT_EQ(textOf("remain"), "100");
    closePanel(EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW);
    // The same gifts again, now neither asked for nor claimable, leave the panel closed.
    deliver<m_today_recharge_act_info_toc>(gifts(2, 0, 0));
    EXPECT_FALSE(isOpen("DailyRechargeView"));
    deliver<m_today_recharge_act_info_toc>(gifts(2, 0, 1));
    EXPECT_TRUE(isOpen("DailyRechargeView"));
    // The claimable third gift is shown, and its threshold below today's total leaves 0.
    EXPECT_EQ(textOf("remain"), "300");
    EXPECT_EQ(textOf("today"), "充值卡计算累充，今日已充值：200");
}

TEST_F(DailyRecharge, AGiftIsClaimedAndThePanelClosesWithTheLast) {
    // Only the third gift is left to claim, so its claim completes the list.
    deliver<m_today_recharge_act_info_toc>(gifts(2, 2, 1));
    tap("action");
    // The request names the gift by its payment, 500, and the reply is matched by the same number.
    EXPECT_EQ(requests(), Texts{"m_today_recharge_get_gift_tos gift_pay_num: 500"});
    deliver<m_today_recharge_get_gift_toc>("gift_pay_num: 500");
    // The panel is looked for only after a frame has run.
    frame();
    EXPECT_FALSE(isOpen("DailyRechargeView"));
}

TEST_F(DailyRecharge, AskingWithEverythingClaimedShowsATipAndNoPanel) {
    const auto tips = [] { return std::ranges::count(toasts(), "你已领取完今日全部充值奖励，请明日再来！"); };
    // The first gifts of a run count as asked for.
    deliver<m_today_recharge_act_info_toc>(ALL_CLAIMED);
    EXPECT_EQ(tips(), 1);
    // The first tip used up the request, and nothing is claimable, so this reply is passed over in
    // silence.
    deliver<m_today_recharge_act_info_toc>(ALL_CLAIMED);
    EXPECT_EQ(tips(), 1);
    openPanel(EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW);
    // Asking sends a request and no tip yet; the tip follows with the reply.
    EXPECT_EQ(requests(), Texts{"m_today_recharge_act_info_tos"});
    deliver<m_today_recharge_act_info_toc>(ALL_CLAIMED);
    EXPECT_EQ(tips(), 2);
    EXPECT_FALSE(isOpen("DailyRechargeView"));
    // The tip also ended the request, so gifts that are merely unmet do not open the panel
    // afterwards.
    deliver<m_today_recharge_act_info_toc>(gifts(2, 0, 0));
    EXPECT_EQ(tips(), 2);
    EXPECT_FALSE(isOpen("DailyRechargeView"));
}

TEST_F(DailyRecharge, OnACrossServerMapOnlyTheGiveAwayAndSinglePaymentsOpen) {
    dataGlobal().is_cross_server = true;
    // The first gift is claimable, which would open the panel on an ordinary map.
    deliver<m_today_recharge_act_info_toc>(gifts(1, 0, 0));
    openPanel(EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW);
    // The gate stops before it sends, so the request must be missing as well as the panel.
    EXPECT_THAT(requests(), Not(Contains("m_today_recharge_act_info_tos")));
    openPanel(EventType::OPEN_CLOSE_RECHARGE_FANG_SONG_VIEW);
    openPanel(EventType::OPEN_CLOSE_RECHARGE_SINGLE_VIEW);
    EXPECT_FALSE(isOpen("DailyRechargeView"));
    EXPECT_TRUE(isOpen("RechargeFangSongView"));
    EXPECT_TRUE(isOpen("RechargeSingleView"));
}

TEST_F(DailyRecharge, TheGiveAwayLeadsToItsNextGift) {
    openPanel(EventType::OPEN_CLOSE_RECHARGE_FANG_SONG_VIEW);
    EXPECT_EQ(requests(), Texts{"m_recharge_fangsong_info_tos"});
    // The panel shows this line before any reply, and a reply without gifts leaves it as it is.
    EXPECT_EQ(textOf("tip"), "再充值1元，即可获得累计充值礼包1");
    deliver<m_recharge_fangsong_info_toc>("");
    EXPECT_EQ(textOf("tip"), "再充值1元，即可获得累计充值礼包1");
    // The unmet gift is sent first on purpose of the order: the model puts the claimable one
    // ahead, while the tip and the bar follow the unmet one at 15000. The missing 10000 reads as 2
    // yuan.
    deliver<m_recharge_fangsong_info_toc>(
        "recharge_gold: 5000 list { id: 2 state: 0 need_gold: 15000 libao: '银礼包' depict: '累充%d钻石' } "
        "list { id: 1 state: 1 need_gold: 5000 libao: '铜礼包' depict: '累充%d钻石' }");
    EXPECT_EQ(textOf("tip"), "再充值2元，即可获得银礼包");
    EXPECT_TRUE(shows("5000/15000"));
    EXPECT_TRUE(model().isNotice_fangsong());
    tap("领取奖励");
    EXPECT_EQ(requests(), Texts{"m_recharge_fangsong_fetch_tos id: 1"});
    // A refused claim changes nothing.
    deliver<m_recharge_fangsong_fetch_toc>("error_code: 19");
    EXPECT_TRUE(model().isNotice_fangsong());
    // A granted claim replaces the list, and this reply carries none, so the notice goes out and
    // the list is empty.
    deliver<m_recharge_fangsong_fetch_toc>("recharge_gold: 5000");
    EXPECT_THAT(toasts(), Contains("领取成功"));
    EXPECT_FALSE(model().isNotice_fangsong());
    EXPECT_THAT(model().getRechargeFangSongData(), IsEmpty());
}

TEST_F(DailyRecharge, EveryGiveAwayGiftClaimedShowsAFullBarAndNoTip) {
    openPanel(EventType::OPEN_CLOSE_RECHARGE_FANG_SONG_VIEW);
    deliver<m_recharge_fangsong_info_toc>(
        "recharge_gold: 9000 list { id: 1 state: 2 need_gold: 3000 libao: '铜' } list { id: 2 state: 2 need_gold: 6000 "
        "}");
    // With nothing left to reach, the bar takes the first gift in sorted order, 3000 before 6000.
    EXPECT_TRUE(shows("9000/3000"));
    EXPECT_EQ(find("tip"), nullptr);
    // A gift that needs nothing is no divisor.
    deliver<m_recharge_fangsong_info_toc>("recharge_gold: 9000 list { id: 1 state: 2 need_gold: 0 }");
    EXPECT_TRUE(shows("9000/0"));
}

TEST_F(DailyRecharge, SinglePaymentsAreListedClaimableFirstAndClaimedOnce) {
    // Before any reply the title falls back to "1", the variant that the icon also uses.
    EXPECT_EQ(model().getTitle(), "1");
    openPanel(EventType::OPEN_CLOSE_RECHARGE_SINGLE_VIEW);
    EXPECT_EQ(requests(), Texts{"m_single_pay_info_tos"});
    deliver<m_single_pay_info_toc>(
        "title: '2' show: '../../etc#3#4' list { id: 1 status: 0 money: 98 } list { id: 2 status: 2 money: 6 } "
        "list { id: 3 status: 1 money: 30 }");
    // A text that is not shown gets the position one past the end. In a sorted list the last
    // position is the largest, so testing that one alone shows that all the pieces were found.
    const auto shownInOrder = [](std::vector<std::string> pieces) {
        const Texts shown = texts();
        std::vector<std::ptrdiff_t> at;
        for (const auto& piece : pieces) at.push_back(std::ranges::find(shown, piece) - shown.begin());
        return std::ranges::is_sorted(at) && at.back() < std::ssize(shown);
    };
    EXPECT_TRUE(shownInOrder({"单笔充值30元可领取", "单笔充值98元可领取", "单笔充值6元可领取"}));
    EXPECT_EQ(find("decoration"), nullptr);
    EXPECT_TRUE(model().isNotice2());
    tap("领取奖励");
    // The tap reaches the topmost reward, id 3, which the sort has moved up from the end of the
    // reply.
    EXPECT_EQ(requests(), Texts{"m_single_pay_fetch_tos id: 3"});
    // The claimed 30 joins the claimed 6 and sorts after it by amount, so the order becomes 98, 6,
    // 30.
    deliver<m_single_pay_fetch_toc>("id: 3");
    EXPECT_FALSE(model().isNotice2());
    // The gift claimed goes down among the claimed, under those still to reach.
    EXPECT_TRUE(shownInOrder({"单笔充值98元可领取", "单笔充值6元可领取", "单笔充值30元可领取"}));
}

TEST_F(DailyRecharge, TheRecordOfTodaysRechargeServesTheHalls) {
    EXPECT_EQ(model().getTotalSumPayMoney(), 0);
    EXPECT_EQ(model().getDailyRechargeData(), nullptr);
    // Reward 7 is claimed and 8 is not, which is enough for something to be left to claim.
    deliver<m_activity_recharge_info_toc>("daily_pay: 3000 ids: 7 ids: 8 status: 2 status: 1");
    EXPECT_EQ(model().getTotalSumPayMoney(), 3000);
    EXPECT_TRUE(model().hasActivityRechargeToClaim());
    // A refusal must neither show the tip nor ask for the record again.
    deliver<m_activity_recharge_fetch_toc>("reason_code: 5");
    EXPECT_THAT(requests(), IsEmpty());
    EXPECT_THAT(toasts(), Not(Contains("领取成功")));
    // An empty reply has reason code 0 and therefore counts as granted.
    deliver<m_activity_recharge_fetch_toc>("");
    EXPECT_EQ(requests(), Texts{"m_activity_recharge_info_tos"});
}

}  // namespace

}  // namespace dailyRechargeTest
