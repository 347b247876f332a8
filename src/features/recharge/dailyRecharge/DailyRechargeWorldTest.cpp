#include <fmt/format.h>

#include "devserver/domains/Bag.h"
#include "devserver/domains/GameMaster.h"
#include "features/recharge/competition/ChongZhiHuiKuiModel.h"
#include "features/recharge/dailyRecharge/DailyRechargeModel.h"
#include "runtime/events/Dispatcher.h"
#include "support/WorldTest.h"
#include "ui/basics/RedPoint.h"

namespace dailyRechargeWorldTest {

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

/// The rows of the single payments that can be claimed, by the yuan that reach them.
std::vector<int64_t> claimableSinglePays() {
    std::vector<int64_t> amounts;
    for (const auto& entry : DailyRechargeModel::getInstance().getSingleData().list())
        if (entry.status() == CLAIM_CLAIMABLE) amounts.push_back(entry.money());
    return amounts;
}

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

    // On the hammer competition's first day, what is recharged then reaches its first amount, which is claimed once.
    command("day 5");
    recharge(200);
    closePanel(EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW);
    openPanel(EventType::OPEN_CLOSE_CHONGZHIHUIKUI_VIEW, {.type = 1});
    settle();
    EXPECT_TRUE(ChongZhiHuiKuiModel::getInstance().getChongZhiHasReward(1));
    tap("领取奖励");
    settle();
    EXPECT_FALSE(ChongZhiHuiKuiModel::getInstance().getChongZhiHasReward(1));
    EXPECT_TRUE(shows("已领取"));
}

TEST_F(DailyRechargeWorld, AcrossMidnightsTheRunsFirstNewsOfTheGiftsOpensThemAndLaterOnlyAClaimableGift) {
    const auto toMidnight = [this] {
        skip(static_cast<double>(server().calendar().tomorrow() - server().calendar().now()) + 1);
        settle();
    };
    const auto dayPanel = [] { return isOpen("DailyRechargeView"); };
    EXPECT_FALSE(dayPanel());
    // The local server first tells the day's gifts when the day turns: the run's first news is taken as asked for.
    toMidnight();
    EXPECT_TRUE(dayPanel());
    closePanel(EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW);
    // The next midnight's news, with nothing to claim, leaves it shut; a recharge that reaches a gift opens it.
    toMidnight();
    EXPECT_FALSE(dayPanel());
    recharge(30);
    EXPECT_TRUE(dayPanel());
    closePanel(EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW);
    // Its gift left unclaimed is the day's: the day after offers nothing to claim, and the panel stays shut.
    toMidnight();
    EXPECT_FALSE(dayPanel());
    EXPECT_FALSE(DailyRechargeModel::getInstance().isNotice());
}

TEST_F(DailyRechargeWorld, SinglePaymentsAreClaimedOnceARoundAndTheNextRoundStartsAnew) {
    const auto& model = DailyRechargeModel::getInstance();
    const devserver::Calendar::Cycle round = server().calendar().cycle(3);
    const auto dotOnIcon = [] {
        Node* icon = find("singlepay");
        return icon && ui::hasRedPoint(*icon);
    };
    ASSERT_NE(find("singlepay"), nullptr) << "the event runs all the time, round after round";
    EXPECT_FALSE(dotOnIcon());

    recharge(30);
    EXPECT_EQ(model.getSingleData().start_time(), round.start);
    EXPECT_EQ(model.getSingleData().end_time(), round.end);
    EXPECT_EQ(claimableSinglePays(), (std::vector<int64_t>{6, 30}));
    EXPECT_TRUE(dotOnIcon());
    openPanel(EventType::OPEN_CLOSE_RECHARGE_SINGLE_VIEW);
    settle();
    for (int claim = 0; claim < 2; ++claim) {
        tap("领取奖励");
        settle();
        advance(1.1);
    }
    EXPECT_TRUE(claimableSinglePays().empty());
    EXPECT_FALSE(dotOnIcon());

    // Another day of the round keeps its dates and its claims.
    if (round.day < 3) {
        command(fmt::format("day {}", server().calendar().serverDay() + 1));
        EXPECT_EQ(model.getSingleData().end_time(), round.end);
        recharge(30);
        EXPECT_TRUE(claimableSinglePays().empty()) << "each gift is claimed once a round";
    }

    // The next round has its own dates, told when the day turns, and its gifts to reach again.
    command(fmt::format("day {}", server().calendar().serverDay() + 4 - server().calendar().cycle(3).day));
    const devserver::Calendar::Cycle next = server().calendar().cycle(3);
    ASSERT_EQ(next.number, round.number + 1);
    EXPECT_EQ(model.getSingleData().start_time(), round.end + 1);
    EXPECT_EQ(model.getSingleData().end_time(), next.end);
    EXPECT_TRUE(claimableSinglePays().empty());
    EXPECT_TRUE(shows("领取奖励")) << "the open panel shows the new round's rows";
    recharge(6);
    EXPECT_EQ(claimableSinglePays(), (std::vector<int64_t>{6}));
    EXPECT_TRUE(dotOnIcon());
}

}  // namespace

}  // namespace dailyRechargeWorldTest
