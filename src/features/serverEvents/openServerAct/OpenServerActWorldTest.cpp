#include "devserver/core/LocalPeer.h"
#include "devserver/core/Player.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Roles.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/serverEvents/openServerAct/OpenServerActController.h"
#include "features/serverEvents/openServerAct/OpenServerActModel.h"
#include "game/role/RoleModel.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "support/WorldTest.h"

namespace openServerActWorldTest {

using testing::Contains;
using testing::Not;

namespace {

/// A role of level 100 with diamonds to spend, on the third day of a new server.
class OpenServerActWorld : public WorldTest {
protected:
    void SetUp() override {
        startWorld({.openingDay = 3});
        enterWorld({.veteran = false, .level = 100});
        domain<devserver::Roles>().addMoney(player(), MONEY_TYPE_GOLD, 100000);
        settle();
    }

    static OpenServerActModel& model() { return OpenServerActModel::getInstance(); }
};

TEST_F(OpenServerActWorld, ALevelRushRewardIsClaimedOnceAndStaysClaimed) {
    EXPECT_THAT(model().getRewardNotice(), Contains(1));
    openPanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW, {.type = 1});
    settle();
    const int64_t stones = domain<devserver::Bag>().count(player(), 20505002);
    tap("领取奖励");
    settle();
    EXPECT_THAT(toasts(), Contains("成功领取奖励"));
    EXPECT_EQ(domain<devserver::Bag>().count(player(), 20505002), stones + 5);
    EXPECT_EQ(model().getInfoByType(1)->list(0).status(), CLAIM_CLAIMED);

    closePanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW);
    openPanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW, {.type = 1});
    settle();
    EXPECT_EQ(model().getInfoByType(1)->list(0).status(), CLAIM_CLAIMED);
}

/// A tier's copies are the server's, first come first served: every role's claim counts them down, and once none is
/// left a role that reaches the tier claims nothing.
TEST_F(OpenServerActWorld, TheCopiesLeftCountEveryRolesClaimAndATierWithNoneLeftIsRefused) {
    constexpr int64_t TOP_TIER = 10005, TOP_COPIES = 5;  // the fifth tier, level 300, of the level rush
    std::vector<std::unique_ptr<devserver::LocalPeer>> rivals;
    const auto rivalClaims = [&] {
        auto& role = domain<devserver::Accounts>().create("rival" + std::to_string(rivals.size()),
                                                          {.name = "对手" + std::to_string(rivals.size())});
        ASSERT_EQ(domain<devserver::GameMaster>().run(role, "level 300"), "");
        auto& peer = *rivals.emplace_back(std::make_unique<devserver::LocalPeer>(server()));
        peer.play(role);
        moxproto::m_open_server_act_reward_tos claim;
        claim.set_id(TOP_TIER);
        peer.send(claim);
        const auto replies = peer.take<moxproto::m_open_server_act_reward_toc>();
        ASSERT_FALSE(replies.empty());
        EXPECT_EQ(replies.back().err_code(), 0);
    };
    // The tab's entry of a tier, as the client holds it: the list shows the first rows only.
    const auto entryOf = [](int64_t id) {
        const auto* info = model().getInfoByType(1);
        if (!info) return moxproto::p_open_server_act_entry();
        const auto found = std::ranges::find(info->list(), id, &moxproto::p_open_server_act_entry::id);
        return found == info->list().end() ? moxproto::p_open_server_act_entry() : *found;
    };
    rivalClaims();
    openPanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW, {.type = 1});
    settle();
    EXPECT_TRUE(shows("80级    奖励剩余: 200份"));
    EXPECT_EQ(entryOf(TOP_TIER % 10000).remain_num(), TOP_COPIES - 1) << "another role's claim";
    tap("领取奖励");
    settle();
    EXPECT_EQ(entryOf(1).remain_num(), 199) << "the role's own claim";
    EXPECT_TRUE(shows("100级    奖励剩余: 100份")) << "the first row now";

    while (static_cast<int64_t>(rivals.size()) < TOP_COPIES) rivalClaims();
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "level 300"), "");
    closePanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW);
    openPanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW, {.type = 1});
    settle();
    EXPECT_EQ(entryOf(TOP_TIER % 10000).remain_num(), 0);
    EXPECT_EQ(entryOf(TOP_TIER % 10000).status(), CLAIM_UNMET) << "reached, but nothing is left to claim";
    EXPECT_EQ(entryOf(2).status(), CLAIM_CLAIMABLE) << "a tier with copies left";
    const int64_t before = domain<devserver::Bag>().count(player(), 23500603);  // the tier's first reward
    OpenServerActController::getInstance().m_open_server_act_reward_tos(1, TOP_TIER % 10000);
    settle();
    EXPECT_EQ(domain<devserver::Bag>().count(player(), 23500603), before);
    EXPECT_THAT(toasts(), Contains("奖励已被领完"));
}

/// The rebirth welfare sets the server no limit: each role has its own copy of a tier, one left until it claims it,
/// so a claimable tier never reads as none left beside its enabled button.
TEST_F(OpenServerActWorld, ARebirthWelfareTierWithoutALimitLeavesEachRoleItsOwnCopy) {
    constexpr int64_t REBIRTH_WELFARE = 35;
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "t4_grade 1"), "");
    openPanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW, {.type = REBIRTH_WELFARE});
    settle();
    EXPECT_TRUE(shows("1转    奖励剩余: 1份"));
    EXPECT_TRUE(shows("3转    奖励剩余: 1份")) << "a tier not reached yet";
    tap("领取奖励");
    settle();
    EXPECT_THAT(toasts(), Contains("成功领取奖励"));
    const auto& first = model().getInfoByType(REBIRTH_WELFARE)->list(0);
    EXPECT_EQ(first.status(), CLAIM_CLAIMED);
    EXPECT_EQ(first.remain_num(), 0) << "the role's own copy claimed";
}

/// The notices follow the role's level as it rises, not only the day and the recharges: the tier of a level just
/// reached lights the level rush's tab at once.
TEST_F(OpenServerActWorld, ALevelReachedLightsTheLevelRushAtOnce) {
    for (const int64_t tier : {1, 2}) OpenServerActController::getInstance().m_open_server_act_reward_tos(1, tier);
    settle();
    ASSERT_THAT(model().getRewardNotice(), Not(Contains(1))) << "the tiers of levels 80 and 100 claimed";
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "level 150"), "");
    settle();
    EXPECT_THAT(model().getRewardNotice(), Contains(1));
}

TEST_F(OpenServerActWorld, ARaceThatHasEndedStillReadsFromItsFirstDayToItsLast) {
    // The mount race runs on the first day only.
    OpenServerActController::m_open_server_act_info_tos(2);
    settle();
    const auto* info = model().getInfoByType(2);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->list_size(), 0);
    const int64_t opening = info->start_time();
    EXPECT_EQ(info->end_time(), opening + 24 * 3600 - 1);
    EXPECT_LT(info->end_time(), gameGlobal().serverTime);
}

TEST_F(OpenServerActWorld, TheCumulativeRechargeRunsFromTheOpeningDayThoughSomeOfItsRowsRunOnNoDay) {
    // The mount race of the first day starts on the opening day; the sample's recharge rows of day 0 start on none.
    OpenServerActController::m_open_server_act_info_tos(2);
    OpenServerActController::m_open_server_act_info_tos(OpenServerActModel::RECHARGE);
    settle();
    const auto* race = model().getInfoByType(2);
    const auto* recharge = model().getInfoByType(OpenServerActModel::RECHARGE);
    ASSERT_NE(race, nullptr);
    ASSERT_NE(recharge, nullptr);
    EXPECT_EQ(recharge->start_time(), race->start_time());
    EXPECT_EQ(recharge->end_time(), race->start_time() + 7 * 24 * 3600 - 1);

    openPanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW, {.type = OpenServerActModel::RECHARGE});
    settle();
    EXPECT_TRUE(shows(GameUtil::getFormatDate(race->start_time()) + "-")) << "the dates read from the opening day";
}

TEST_F(OpenServerActWorld, AnOfferOfTheSaleCostsItsPriceAndSellsOut) {
    const int64_t diamonds = myRole().gold();
    openPanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW, {.type = 38});
    settle();
    tap("购买");
    settle();
    EXPECT_THAT(toasts(), Contains("购买成功"));
    EXPECT_EQ(myRole().gold(), diamonds - 10000);
    const auto& sold = model().getInfoByType(38)->list(0);
    EXPECT_EQ(sold.progress(), sold.max_progress());
    // The sold-out offer has gone last; the next costs its own price.
    tap("购买");
    settle();
    EXPECT_EQ(myRole().gold(), diamonds - 30000);
}

TEST_F(OpenServerActWorld, TheIconCountsDownTheWeeksLastDayAndGoesWithIt) {
    devserver::GameMaster& commands = domain<devserver::GameMaster>();
    ASSERT_EQ(commands.run(player(), "day 7"), "");
    settle();
    // A new day brings today's recharge gifts over the screen.
    closePanel(EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW);
    ASSERT_NE(find("kaifuhuodong"), nullptr);
    EXPECT_EQ(ActivityIcons::ruleOf("kaifuhuodong").endTime(), GameUtil::daysConvertToEndSec(1));
    tap("kaifuhuodong");
    settle();
    EXPECT_THAT(panels(), Contains("OpenServerActView"));
    closePanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW);

    // The sample still has a race of day 8, which the week no longer shows: no icon leads to a panel that has ended.
    ASSERT_EQ(commands.run(player(), "day 8"), "");
    settle();
    EXPECT_EQ(find("kaifuhuodong"), nullptr);
    EXPECT_THAT(toasts(), Not(Contains("活动已结束")));
}

TEST_F(OpenServerActWorld, TheWeeksEventsCloseAtMidnightWithThePanelThatShowsThem) {
    devserver::GameMaster& commands = domain<devserver::GameMaster>();
    ASSERT_EQ(commands.run(player(), "day 7"), "");
    ASSERT_EQ(commands.run(player(), "time 23:59"), "");
    settle();
    closePanel(EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW);
    tap("kaifuhuodong");
    settle();
    ASSERT_THAT(panels(), Contains("OpenServerActView"));

    advance(70);
    EXPECT_EQ(GameUtil::getFewDaysAfterOpenSever(), 8);
    EXPECT_THAT(panels(), Not(Contains("OpenServerActView"))) << "nothing of the week is left to claim or buy";
    EXPECT_EQ(find("kaifuhuodong"), nullptr);
    openPanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW);
    settle();
    EXPECT_THAT(panels(), Not(Contains("OpenServerActView")));
    EXPECT_THAT(toasts(), Contains("活动已结束")) << "a link in chat or a tip that still leads there says why";
}

/// A boss that nobody has killed stands whatever the clock reads: a developer who moves the clock back into the window
/// of another day's boss finds that boss standing.
TEST_F(OpenServerActWorld, TheDiamondBossStandsInItsWindowThoughTheClockWasMovedBackToIt) {
    ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "day 2"), "");
    setClock("19:10");
    closePanel(EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW);
    openPanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW, {.type = 33});
    settle();
    EXPECT_TRUE(shows("BOSS存活中"));
    tap("立即进入");
    settle();
    EXPECT_EQ(gameGlobal().map.mapId, 880002) << "the second day's boss map";
}

}  // namespace

}  // namespace openServerActWorldTest
