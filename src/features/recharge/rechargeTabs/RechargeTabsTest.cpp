/*
 * Runs the client's recharge reports in two ways. Commands change the local server's state and let
 * its own reports reach the models, which covers the month card's term, the lifetime total and the
 * daily rebate across several days. Delivered messages bypass the server, which is how rewards
 * that it does not keep can still light a dot. What is checked is mostly what the player sees:
 * dots on named nodes, the expiry reminder and toasts.
 */
#include <fmt/format.h>

#include "devserver/domains/Bag.h"
#include "devserver/domains/Payments.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/recharge/rechargeTabs/LishiRechargeModel.h"
#include "features/recharge/rechargeTabs/YueKaModel.h"
#include "proto/recharge_tabs.pb.h"
#include "proto/recharge_tabs.send.h"
#include "proto/role.pb.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/state/GameGlobal.h"
#include "support/WorldTest.h"
#include "ui/basics/RedPoint.h"

namespace rechargeTabsTest {

using testing::Contains;

namespace {

constexpr int64_t A_DAY = 86400;
/// What every day of the daily rebate's 30-yuan tier gives.
constexpr int64_t REBATE_DAYS_GIFT = 21000143;

/// The veteran in the main city, whose icons 月卡, 投资基金 and 历史累充 stand on the screen.
class RechargeTabs : public WorldTest {
protected:
    /// The first node of that name that can be seen.
    static Node* shown(std::string_view name) {
        // Hidden nodes of the same name are passed over; the result is null when none is shown.
        return LayerManager::createLayers().findNode(
            [name](Node& node) { return node.getName() == name && node.isShown(); });
    }
    // A name without a shown node counts as having no dot.
    static bool hasDot(std::string_view name) { return shown(name) && ui::hasRedPoint(*shown(name)); }
    // Changes the role's card tier alone; the term comes in a separate message, so the two can be
    // out of step.
    void holdMonthCard(int tier) {
        moxproto::m_role_attr_change_toc change;
        change.mutable_attr()->set_month_vip_level(tier);
        deliver(change);
    }
};

TEST_F(RechargeTabs, TheServerTellsTheMonthCardsTermAndTheLifetimeRecharge) {
    EXPECT_EQ(YueKaModel::getInstance().getYueKaTime(), 0) << "the veteran holds no card";
    command("monthcard 2");
    // The expected end is read from the server's own counter, so the test does not depend on the
    // length of a term.
    const int64_t end = player().counters[devserver::Payments::MONTH_CARD_END];
    ASSERT_GT(end, gameGlobal().serverTime);
    EXPECT_EQ(YueKaModel::getInstance().getYueKaTime(), end);
    command("monthcard 0");
    // The server reports an end that is not in the future as 0, the same value as for no card.
    EXPECT_EQ(YueKaModel::getInstance().getYueKaTime(), 0);

    // The total is compared with its earlier value, so the veteran may start with any sum.
    const int64_t before = LishiRechargeModel::getInstance().info->total_pay_money();
    command("recharge 30");
    EXPECT_EQ(LishiRechargeModel::getInstance().info->total_pay_money(), before + 30);
    EXPECT_FALSE(hasDot("lishileichong")) << "this server keeps no reward of the lifetime recharge";
}

TEST_F(RechargeTabs, EachDaysGiftOfTheDailyRebateLightsTheRechargeButtonUntilItIsFetched) {
    const auto held = [this] { return domain<devserver::Bag>().count(player(), REBATE_DAYS_GIFT); };
    const auto fetch = [] {
        // The argument names the tier by its price in yuan, not by its place in the table.
        send::m_day_rebate_fetch_tos(30);
        settle();
    };
    EXPECT_FALSE(hasDot("rechargeBtn"));
    command("recharge 6");
    EXPECT_FALSE(hasDot("rechargeBtn")) << "below the tier of 30 yuan in all";
    // 6 + 24 brings the lifetime total to 30; today becomes the tier's day 1 and its gift starts
    // to wait.
    command("recharge 24");
    EXPECT_TRUE(hasDot("rechargeBtn"));
    EXPECT_FALSE(hasDot("lishileichong"));

    const int64_t before = held();
    fetch();
    EXPECT_EQ(held(), before + 1);
    EXPECT_FALSE(hasDot("rechargeBtn"));
    // The day's fetched mark is already set, so this second request gives nothing and just brings
    // a new report.
    fetch();
    EXPECT_EQ(held(), before + 1) << "one gift a day";

    // The next day's gift waits from midnight, told without a new login; a day not fetched is gone with it.
    command(fmt::format("day {}", server().calendar().serverDay() + 1));
    EXPECT_TRUE(hasDot("rechargeBtn"));
    // Day 2 is left without a fetch on purpose: the fetch on day 3 must add one gift, giving
    // before + 2 and not before + 3.
    command(fmt::format("day {}", server().calendar().serverDay() + 1));
    EXPECT_TRUE(hasDot("rechargeBtn"));
    fetch();
    EXPECT_EQ(held(), before + 2);
    EXPECT_FALSE(hasDot("rechargeBtn"));
    // If the tier was reached on day D, the clock now stands at D + 2, and three days back is D -
    // 1, before the tier's first day, so no gift is found.
    command(fmt::format("day {}", server().calendar().serverDay() - 3));
    EXPECT_FALSE(hasDot("rechargeBtn")) << "a clock moved back before the tier was reached";
}

TEST_F(RechargeTabs, WaitingRewardsPutTheirDotsOnTheIconsAndTheRechargeButton) {
    // Both icons must be on the screen first, as a missing one would pass the checks for no dot.
    ASSERT_TRUE(shown("yueka") && shown("lishileichong"));
    deliver<moxproto::m_month_card_info_toc>("reward_num: 1");
    EXPECT_TRUE(hasDot("yueka"));
    EXPECT_FALSE(hasDot("lishileichong") || hasDot("rechargeBtn"));

    deliver<moxproto::m_lishi_recharge_info_toc>("total_pay_money: 98 reward_num: 2");
    EXPECT_TRUE(hasDot("lishileichong") && hasDot("rechargeBtn"));

    deliver<moxproto::m_month_card_info_toc>("");
    // Leaving out `reward_num` makes it 0, which puts the dot out while the total stays.
    deliver<moxproto::m_lishi_recharge_info_toc>("total_pay_money: 98");
    EXPECT_FALSE(hasDot("yueka") || hasDot("lishileichong") || hasDot("rechargeBtn"));

    // The fund's returns and the daily rebate's gifts show on the recharge button alone, as the history's do.
    deliver<moxproto::m_growth_fund_info_toc>("bought_types: 1 reward_num: 1");
    EXPECT_TRUE(hasDot("rechargeBtn"));
    EXPECT_FALSE(hasDot("investfund"));
    // The fund's notice has to go out before the rebate's is tested, since either one alone lights
    // the button.
    deliver<moxproto::m_growth_fund_info_toc>("bought_types: 1");
    deliver<moxproto::m_day_rebate_info_toc>("reward_num: 1");
    EXPECT_TRUE(hasDot("rechargeBtn"));
    deliver<moxproto::m_day_rebate_info_toc>("");
    EXPECT_FALSE(hasDot("rechargeBtn"));
}

TEST_F(RechargeTabs, TheReminderComesInTheCardsLastThreeDaysAndNotBeforeItsTermIsKnown) {
    holdMonthCard(1);
    ActivityIcons::refresh({"yueka"});
    EXPECT_FALSE(shows("月卡即将到期")) << "a card whose end is not told yet";

    // Two days from now lies within the last three, so the same card that gave no reminder above
    // gives one as soon as its end is known.
    deliver<moxproto::m_month_card_info_toc>(fmt::format("end_time: {}", gameGlobal().serverTime + 2 * A_DAY));
    EXPECT_TRUE(shows("月卡即将到期"));
}

TEST_F(RechargeTabs, ACardGrantedOnTheServerIsRemindedOfOnceItsLastDaysHaveCome) {
    command("monthcard 1");
    EXPECT_FALSE(shows("月卡即将到期")) << "a whole term is left";
    // Whole days, rounded down: a term of 30 days less one second counts as 29.
    const int64_t daysLeft = (YueKaModel::getInstance().getYueKaTime() - gameGlobal().serverTime) / A_DAY;
    // Makes sure that the jump below goes forward and starts before the last days.
    ASSERT_GT(daysLeft, 2);
    // Skips all but one of the whole days left, for example 29 of 30, which lands in the
    // reminder's span.
    command(fmt::format("day {}", server().calendar().serverDay() + daysLeft - 1));
    EXPECT_TRUE(shows("月卡即将到期"));
}

TEST_F(RechargeTabs, TheIconsOfTheRechargePanelSayThatItIsNotOpen) {
    // The recharge panel, with its month cards, fund and history, takes real money and is not part of this client.
    for (const char* icon : {"yueka", "investfund", "lishileichong"}) {
        Node* button = shown(icon);
        ASSERT_TRUE(button) << icon;
        // Empties the toasts read so far; the text is the same for every icon, so one left over
        // from the last icon would pass for this one's.
        toasts();
        tap(*button);
        settle();
        EXPECT_THAT(toasts(), Contains("该功能暂未开放")) << icon;
    }
}

}  // namespace

}  // namespace rechargeTabsTest
