#include "devserver/domains/Bag.h"
#include "devserver/domains/GameMaster.h"
#include "features/recharge/competition/ChongZhiHuiKuiModel.h"
#include "features/recharge/dailyRecharge/DailyRechargeModel.h"
#include "runtime/events/Dispatcher.h"
#include "support/WorldTest.h"

namespace dailyRechargeWorldTest {

using testing::Contains;

namespace {

constexpr int64_t TODAYS_FIRST_GIFT = 22700108;

/// A veteran who recharges through the developer command: 30 yuan, then 70 more.
class DailyRechargeWorld : public WorldTest {
protected:
    void recharge(int yuan) {
        domain<devserver::GameMaster>().run(player(), fmt::format("recharge {}", yuan));
        settle();
    }
    static bool isOpen(const char* view) { return std::ranges::count(panels(), view) > 0; }
    int64_t held(int64_t item) { return domain<devserver::Bag>().count(player(), item); }
};

TEST_F(DailyRechargeWorld, RechargesUnlockTodaysGiftsTheGiveAwayAndTheCompetitions) {
    const int64_t before = held(TODAYS_FIRST_GIFT);
    recharge(30);
    // The first gifts of the run open today's panel, on the first claimable gift.
    ASSERT_TRUE(isOpen("DailyRechargeView"));
    tap("action");
    settle();
    EXPECT_GT(held(TODAYS_FIRST_GIFT), before);
    tap("action");
    settle();
    EXPECT_FALSE(DailyRechargeModel::getInstance().isNotice());

    recharge(70);
    EXPECT_TRUE(DailyRechargeModel::getInstance().isNotice());
    tap("action");
    settle();
    EXPECT_FALSE(DailyRechargeModel::getInstance().isNotice());
    closePanel(EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW);

    // The give-away counts all that was recharged: its three gifts are reached.
    openPanel(EventType::OPEN_CLOSE_RECHARGE_FANG_SONG_VIEW);
    settle();
    for (int gift = 0; gift < 3; ++gift) {
        tap("领取奖励");
        settle();
        advance(1.1);
    }
    EXPECT_FALSE(DailyRechargeModel::getInstance().isNotice_fangsong());
    closePanel(EventType::OPEN_CLOSE_RECHARGE_FANG_SONG_VIEW);

    // Another 100 yuan reach the first amount of the hammer competition, which is claimed once.
    recharge(100);
    openPanel(EventType::OPEN_CLOSE_CHONGZHIHUIKUI_VIEW, {.type = 1});
    settle();
    EXPECT_TRUE(ChongZhiHuiKuiModel::getInstance().getChongZhiHasReward(1));
    tap("领取奖励");
    settle();
    EXPECT_FALSE(ChongZhiHuiKuiModel::getInstance().getChongZhiHasReward(1));
    EXPECT_TRUE(shows("已领取"));
}

}  // namespace

}  // namespace dailyRechargeWorldTest
