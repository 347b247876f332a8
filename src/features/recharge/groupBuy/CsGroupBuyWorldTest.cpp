#include "devserver/domains/Bag.h"
#include "features/recharge/groupBuy/CsGroupBuyModel.h"
#include "runtime/events/Dispatcher.h"
#include "support/WorldTest.h"

namespace csGroupBuyWorldTest {

namespace {

/// The group buy against the local server.
class CsGroupBuyWorld : public WorldTest {
protected:
    int64_t held(int64_t item) { return domain<devserver::Bag>().count(player(), item); }
    void tapAndSettle(const char* text) {
        tap(text);
        settle();
    }
    /// Claims the first claimable row of the page and tells whether the page then shows that.
    bool claimShows(const char* shown) {
        tapAndSettle("领取奖励");
        return shows(shown);
    }
    /// Opens the panel on one of its pages, over the day's recharge gift that a new day or a recharge brings up.
    void openPage(const char* page) {
        closePanel(EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW);
        openPanel(EventType::OPEN_CROSS_GROUP_BUY_VIEW);
        settle();
        tapAndSettle(page);
    }
};

TEST_F(CsGroupBuyWorld, JoiningAGroupCostsVouchersAndRechargesEarnGiveAways) {
    command("give 1222102 10");
    const int64_t vouchers = held(CsGroupBuyModel::VOUCHER);
    openPanel(EventType::OPEN_CROSS_GROUP_BUY_VIEW);
    settle();
    EXPECT_TRUE(shows("团购人数：2/10"));
    tap("参与团购");
    settle();
    EXPECT_EQ(held(CsGroupBuyModel::VOUCHER), vouchers - 6);
    EXPECT_TRUE(shows("团购人数：3/10"));
    EXPECT_FALSE(find("参与团购"));

    tap("充值放送");
    settle();
    EXPECT_FALSE(CsGroupBuyModel::getInstance().isNoticeRecharge());
    command("recharge 30");
    // The day's first recharge gift opens its own panel over this one.
    closePanel(EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW);
    settle();
    EXPECT_TRUE(CsGroupBuyModel::getInstance().isNoticeRecharge());
    const int64_t before = held(22700101);
    tap("领取奖励");
    settle();
    EXPECT_GT(held(22700101), before);
    EXPECT_FALSE(CsGroupBuyModel::getInstance().isNoticeRecharge());
    EXPECT_TRUE(shows("剩余可领取：2/3"));
}

TEST_F(CsGroupBuyWorld, EachWeekCountsItsOwnSpendingAndRechargesAndClaimsThemAnew) {
    command("day 1");
    command("spend 600");
    command("recharge 30");
    openPage("消费有礼");
    EXPECT_TRUE(shows("(600/500)"));
    EXPECT_TRUE(claimShows("已领取"));
    tapAndSettle("充值放送");
    EXPECT_TRUE(claimShows("剩余可领取：2/3"));
    closePanel(EventType::OPEN_CROSS_GROUP_BUY_VIEW);

    // A week later nothing of the last one counts, and its rewards may be earned again.
    command("day 8");
    openPage("消费有礼");
    EXPECT_TRUE(shows("(0/500)") && !shows("已领取"));
    command("spend 500");
    EXPECT_TRUE(claimShows("已领取"));
    tapAndSettle("充值放送");
    EXPECT_TRUE(shows("剩余可领取：3/3"));
    EXPECT_FALSE(CsGroupBuyModel::getInstance().isNoticeRecharge()) << "nothing recharged this week yet";
    command("recharge 30");
    closePanel(EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW);
    settle();
    EXPECT_TRUE(CsGroupBuyModel::getInstance().isNoticeRecharge());
}

TEST_F(CsGroupBuyWorld, AGiveAwayIntoAFullBagIsRefusedAndStaysToBeClaimed) {
    constexpr int64_t GIFT = 22700101, FILLER = 1261320;
    openPanel(EventType::OPEN_CROSS_GROUP_BUY_VIEW);
    settle();
    tap("充值放送");
    command("recharge 30");
    closePanel(EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW);
    settle();
    domain<devserver::Bag>().remove(player(), GIFT, held(GIFT));
    // Every free cell takes something else.
    for (devserver::Container cells = devserver::Bag::container(player()); cells.freeCells() > 0;)
        cells.put(devserver::Bag::make(player(), {FILLER, 1, true}));
    toasts();

    tap("领取奖励");
    settle();
    EXPECT_EQ(held(GIFT), 0);
    EXPECT_THAT(toasts(), testing::Contains("背包空间不足，请整理背包或新开背包格子"));
    EXPECT_TRUE(CsGroupBuyModel::getInstance().isNoticeRecharge());
    EXPECT_TRUE(shows("剩余可领取：3/3"));
}

}  // namespace

}  // namespace csGroupBuyWorldTest
