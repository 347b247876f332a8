/*
 * Plays recharges, claims and spending through the client against the local server, in one long
 * test. The steps build on each other: the recharges unlock the tiers and the privileges, and the
 * wheel and the shop then spend on the same account. settle() comes before a result is read, and
 * the panels are closed between the parts.
 */
#include "devserver/domains/Bag.h"
#include "features/recharge/crossWheel/CrossWheelController.h"
#include "features/recharge/daySpecial/DaySpecialModel.h"
#include "features/recharge/grandRecharge/GrandTotalRechargeModel.h"
#include "features/recharge/hongbaoTequan/HongbaoTequanModel.h"
#include "game/role/RoleModel.h"
#include "runtime/events/Dispatcher.h"
#include "support/WorldTest.h"

namespace grandTotalRechargeWorldTest {

namespace {

constexpr int64_t SIX_YUAN_DAILY_GIFT = 22700101;

/// A veteran who recharges 30 yuan and then 70 more through the developer command, and spends at the recharge
/// events of the local server.
class GrandTotalRechargeWorld : public WorldTest {
protected:
    int64_t held(int64_t item) { return domain<devserver::Bag>().count(player(), item); }
    // Closes the four panels the test uses, without asking which are open, so that a tap by
    // caption finds the button of the next panel.
    void closeAll() {
        for (const auto event : {EventType::OPEN_CLOSE_GRANDTORECHARGE_VIEW, EventType::OPEN_CLOSE_CROSS_WHEEL_VIEW,
                                 EventType::OPEN_CLOSE_DAYSPECIAL_VIEW, EventType::OPEN_CLOSE_HONGBAOTEQUAN_VIEW})
            closePanel(event);
        settle();
    }
};

TEST_F(GrandTotalRechargeWorld, RechargesAreRewardedAndTheWheelAndShopTakeDiamonds) {
    auto& cumulative = GrandTotalRechargeModel::getInstance();
    EXPECT_FALSE(cumulative.isNotice());
    command("recharge 30");
    closeAll();
    EXPECT_TRUE(cumulative.isNoticeByIndex(1)) << "6 yuan reached today";
    EXPECT_TRUE(cumulative.isNoticeByIndex(2)) << "30 yuan reached today";
    // 30 yuan passes the tiers of 6 and 30 but not the one of 98.
    EXPECT_FALSE(cumulative.isNoticeByIndex(3));
    command("recharge 70");
    closeAll();
    EXPECT_TRUE(cumulative.isNoticeByIndex(3)) << "98 yuan reached with the 70 more";

    // The claim is checked against the count held before it, since the veteran may already have
    // some.
    const int64_t before = held(SIX_YUAN_DAILY_GIFT);
    openPanel(EventType::OPEN_CLOSE_GRANDTORECHARGE_VIEW);
    settle();
    tap("领取奖励");
    settle();
    EXPECT_GT(held(SIX_YUAN_DAILY_GIFT), before);
    // Only one day has been counted, so day 1 was the tier's only claimable row.
    EXPECT_FALSE(cumulative.isNoticeByIndex(1));
    closeAll();

    // Both privileges are active after 100 yuan in all; the first is claimed.
    EXPECT_EQ(HongbaoTequanModel::getInstance().stateOf(1), CLAIM_CLAIMABLE);
    openPanel(EventType::OPEN_CLOSE_HONGBAOTEQUAN_VIEW);
    settle();
    tap("领取奖励");
    settle();
    EXPECT_EQ(HongbaoTequanModel::getInstance().stateOf(1), CLAIM_CLAIMED);
    closeAll();

    const int64_t gold = myRole().gold();
    openPanel(EventType::OPEN_CLOSE_CROSS_WHEEL_VIEW);
    settle();
    tap("抽 奖");
    settle();
    EXPECT_FALSE(CrossWheelController::getInstance().isrunning);
    EXPECT_NE(myRole().gold(), gold) << "a draw costs 100 diamonds, or wins a share of the pool, which holds far more";
    EXPECT_TRUE(shows("你抽中了"));
    closeAll();

    openPanel(EventType::OPEN_CLOSE_DAYSPECIAL_VIEW);
    settle();
    const int64_t stock = DaySpecialModel::getInstance().getDaySpecialShopItemNum(6001).value_or(0);
    // A missing item reads as 0 and stops the test here, as the purchases below need stock.
    ASSERT_GT(stock, 0);
    tap("购   买");
    settle();
    EXPECT_EQ(DaySpecialModel::getInstance().getDaySpecialShopItemNum(6001), std::optional<int64_t>{stock - 1});
    // The first purchase took one; this one takes the rest after a confirmation.
    tap("一键购买");
    tap("confirm");
    settle();
    EXPECT_EQ(DaySpecialModel::getInstance().getDaySpecialShopItemNum(6001), std::optional<int64_t>{0});
}

}  // namespace

}  // namespace grandTotalRechargeWorldTest
