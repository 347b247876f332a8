/*
 * Logs a test role in, hands the client server messages written as protobuf text, and checks what
 * the festival model keeps, what the panel shows and which requests go out. The fixture's helpers
 * come in a fixed order: enter the game, deliver a festival list, then open a tab, since the tabs
 * are made from the list known at opening. Reading the requests also empties them, so a bare call
 * to requests() discards what came earlier and the next check sees only what the step under test
 * sent.
 */
#include "engine/Sprite.h"
#include "features/festival/panel/JieRiModel.h"
#include "game/role/RoleModel.h"
#include "proto/shop.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"
#include "support/DeviceZone.h"
#include "support/RoleStates.h"
#include "support/Sandbox.h"
#include "tables/shop2.h"
#include "ui/controls/UIButton.h"
#include "ui/text/HtmlLabel.h"

namespace jieRiTest {

namespace {

using namespace testing;

class JieRi : public ClientTest {
protected:
    // The cast is to a reference, so a node of that name that is no UIButton throws std::bad_cast
    // and fails the test at once.
    UIButton& button(std::string_view name) { return dynamic_cast<UIButton&>(*find(name)); }

    void enter() {
        // Level 40 is set before the login and lies above the thirty that the festival list needs;
        // at 29 the delivered list would be dropped and every tab with it.
        setRole(40);
        enterGame();
    }

    /// The festivals of the given ids, running from a day ago for a week.
    void deliverFestivals(const std::vector<int>& ids) {
        std::string details;
        const int64_t now = gameGlobal().serverTime;
        for (const int id : ids)
            details += fmt::format("details {{ id: {} start_date: {} end_date: {} }} ", id, now - 86400, now + 604800);
        // All ids go in one message, since details is a repeated field: the tests deliver a whole
        // list, not one festival at a time.
        deliver<moxproto::m_festival_list_toc>(details);
    }

    // The tab is counted from 1. The wait of 0.6 seconds lets the panel open before a test taps or
    // reads it.
    void openFestival(int tab = 1) {
        openPanel(EventType::OPEN_CLOSE_JIERI_VIEW, {.index = tab});
        advance(0.6);
    }
};

TEST_F(JieRi, AListGivesTabsOfRunningFestivalsAndAsksForTheFlagsASecondLater) {
    enter();
    requests();
    // Id 9999 is unknown to the client, so three entries give two tabs and no data for the third.
    deliverFestivals({1, 3, 9999});
    EXPECT_TRUE(JieRiModel::getInstance().isFestivalIng());
    EXPECT_EQ(JieRiModel::getInstance().getJieRiAllInfo().size(), 2u);
    EXPECT_FALSE(JieRiModel::getInstance().getFestivalDataByType(9999));
    // The flags are asked for a second after the list, so 1.1 seconds are just enough to see the
    // request.
    advance(1.1);
    EXPECT_THAT(requests(), Contains("m_festival_request_isreward_tos type: 1"));
    // Something to claim opens the panel by itself.
    deliver<moxproto::m_festival_request_isreward_toc>("type: 1 reward1367: [0, 0, 1, 0, 0, 0]");
    advance(0.6);
    // The menu's cells show the festivals' own pictures.
    const auto pictureOf = [](int tab) { return dynamic_cast<Sprite&>(*find("ad", tab)).getPicture(); };
    EXPECT_EQ(pictureOf(1), "#jieRi/tab_1.png");
    // Festival 3 stands in the second cell, which shows that a picture belongs to the festival and
    // not to the place in the menu.
    EXPECT_EQ(pictureOf(2), "#jieRi/tab_3.png");
}

// The role's record keeps the map it logged in on: what the map is asked of is the map the role stands on now.
TEST_F(JieRi, TheMapAskedAboutIsTheOneTheRoleHasJustEntered) {
    constexpr int64_t FESTIVAL_BOSS_MAP = 821001, INSTANCE_MAP = 10531, MAIN_CITY = 100002;
    constexpr const char* WARNING = "注意：该地图杀人将增加PK值！！！";
    enter();
    mapChangedTo(FESTIVAL_BOSS_MAP);
    EXPECT_THAT(toasts(), Contains(WARNING));
    advance(5);
    mapChangedTo(MAIN_CITY);
    EXPECT_THAT(toasts(), Not(Contains(WARNING)));

    mapChangedTo(INSTANCE_MAP);
    // Drops what entering the map sent, so the check below covers only the time after the list
    // came.
    requests();
    deliverFestivals({1});
    // The wait must pass the one second delay of the flags request; checked sooner, its absence
    // would prove nothing.
    advance(1.1);
    EXPECT_THAT(requests(), Not(Contains(HasSubstr("m_festival_request_isreward_tos")))) << "not asked in an instance";
}

TEST_F(JieRi, TheClaimFlagsFollowTheirPositionsNotTheTypeNumbers) {
    enter();
    // The second and third of six flags are set. They belong to the daily recharge and the draw,
    // while the login and boss flags stay off.
    deliver<moxproto::m_festival_request_isreward_toc>("type: 2 reward1367: [0, 1, 1, 0, 0, 0]");
    const auto& model = JieRiModel::getInstance();
    EXPECT_TRUE(model.getRewardFlagByType(FestivalType::PER_DAY_RECHARGE));
    EXPECT_TRUE(model.getRewardFlagByType(FestivalType::LOTTERY));
    EXPECT_FALSE(model.getRewardFlagByType(FestivalType::LOGIN));
    EXPECT_FALSE(model.getRewardFlagByType(FestivalType::BOSS));
}

TEST_F(JieRi, TheLoginGiftIsClaimedWhenTheServerSaysSo) {
    enter();
    deliverFestivals({1});
    openFestival();
    EXPECT_THAT(requests(), Contains("m_festival_info_tos type: 1"));
    // No state has come yet, and the button stays disabled until one does. State 1 then makes it
    // claimable and state 2 disables it again.
    EXPECT_FALSE(button("claim").isEnabled());
    deliver<moxproto::m_festival_info_toc>("type: 1 status: [1]");
    EXPECT_EQ(button("claim").getString(), "#jieRi/kelingqu.png");
    tap("claim");
    EXPECT_THAT(requests(), Contains("m_festival_fetch_tos type: 1"));
    deliver<moxproto::m_festival_info_toc>("type: 1 status: [2]");
    EXPECT_FALSE(button("claim").isEnabled());
}

TEST_F(JieRi, TheDrawSpinsToItsSlotAndClaimsOnceAndAPrizeOffTheRingShowsAtOnce) {
    enter();
    deliverFestivals({3});
    openFestival();
    tap("start");
    EXPECT_THAT(toasts(), Contains("抽奖次数不足！"));
    deliver<moxproto::m_festival_lottery_toc>("times: 3");
    requests();
    tap("start");
    // The draw page uses one message for two steps: id 1 starts a draw, id 2 claims its prize.
    EXPECT_THAT(requests(), Contains("m_festival_fetch_tos type: 3 id: 1"));
    tap("start");
    EXPECT_THAT(toasts(), Contains("抽奖进行中，请耐心等待结果！"));
    deliver<moxproto::m_festival_lottery_toc>("times: 2 reward_id: 5 is_reward: true");
    // A record during the spin changes nothing.
    deliver<moxproto::m_festival_lottery_toc>("times: 9 reward_id: 2 is_reward: true");
    // The prize is claimed once the highlight has slowed down onto slot 5.
    Texts sent;
    // Waits at most 40 steps of 0.2 seconds, 8 seconds in all, and stops at the first claim. Each
    // step's requests are collected, because reading them removes them.
    for (int step = 0; step < 40 && std::ranges::count(sent, "m_festival_fetch_tos type: 3 id: 2") == 0; ++step) {
        advance(0.2);
        std::ranges::move(requests(), std::back_inserter(sent));
    }
    EXPECT_EQ(std::ranges::count(sent, "m_festival_fetch_tos type: 3 id: 2"), 1);
    EXPECT_THAT(toasts(), Contains("恭喜你中奖了,获得500钻石！"));
    tap("start");
    // Prize 13 has no slot on the ring, so there is no spin to wait for and the toast is expected
    // without advancing the time.
    deliver<moxproto::m_festival_lottery_toc>("times: 1 reward_id: 13 is_reward: false");
    EXPECT_THAT(toasts(), Contains("多谢抽奖，请再接再厉！"));
}

TEST_F(JieRi, TheDrawLogsLinesStandWithinTheirPopupClearOfItsEdges) {
    enter();
    deliverFestivals({3});
    openFestival();
    tap("抽奖记录");
    deliver<moxproto::m_festival_log_toc>("festival_log { time: 1715745000 rolename: '烬歌' rewards: 500 }");
    const Node* line = find("logPopupAt")->findNode([](Node& node) { return dynamic_cast<HtmlLabel*>(&node); });
    ASSERT_TRUE(line);
    const Rect box = pictureBox(*find("logPopupAt"), "#common/middleBj.png"), words = line->getWorldBox();
    // An empty box would mean that the popup's background was not found, and the distances below
    // would measure nothing.
    ASSERT_FALSE(box.empty());
    EXPECT_GE(words.x - box.x, 6);
    EXPECT_GE(box.top() - words.top(), 6);
    // The two checks above ask for 6 units at the left and the top; this one also keeps the words
    // inside the right and bottom edges.
    EXPECT_TRUE(box.contains(words));
}

TEST_F(JieRi, RechargeStatusesAreReadByTheIdValue) {
    enter();
    deliverFestivals({6});
    openFestival();
    // Ids and states pair by position: id 2 has state 1 and id 1 has state 2. The crossed order
    // tells a lookup by id from one by position, and the third id comes without a state.
    deliver<moxproto::m_festival_info_toc>("type: 6 pay_total: 500 ids: [2, 1, 9] status: [1, 2]");
    auto& statuses = JieRiModel::getInstance().rechargeStatusList;
    EXPECT_EQ(statuses[1], 2);
    EXPECT_EQ(statuses[2], 1);
    EXPECT_FALSE(statuses.contains(3));
    EXPECT_TRUE(shows("单日充值：500钻石"));
}

TEST_F(JieRi, TheMysteryShopListsWhatCanBeBoughtFirstEachByDescendingPrice) {
    enter();
    config::substitute(gameconfig::shop2,
                       "goodsId,typeId,shopId,currency,price,discount,totalNum,restrictNum,saleNum,goodName\n"
                       "1,22700101,4001,2,100,100,0,0,0,a\n"
                       "2,22700101,4001,2,300,100,0,1,0,b\n"
                       "3,22700101,4001,2,200,100,0,0,0,c\n"
                       "4,22700101,4001,2,999,85,0,0,10,d\n");
    // Goods 2 has reached its limit of one, and goods 4 has a sale number of 10 with an amount of
    // 0, so both go behind. Within each group the dearer comes first: 200 before 100, then 999
    // before 300.
    deliver<moxproto::m_shop_items_toc>(
        "shop_id: 4001 sale_list: [1, 2, 3, 4] amount_list: [0, 0, 0, 0] total_bought_list: [0, 1, 0, 0]");
    std::vector<int64_t> order;
    for (const auto& entry : JieRiModel::getInstance().getShenmiShopData()) order.push_back(entry.goodsId);
    EXPECT_THAT(order, ElementsAre(3, 1, 4, 2));
}

TEST_F(JieRi, AWaitingTurntablePrizeIsClaimedOncePerReply) {
    enter();
    requests();
    deliver<moxproto::m_festival_turn_info_toc>("status: 2 gold: 100");
    // The whole list is compared, so a second claim for the same reply would fail here.
    EXPECT_EQ(requests(), Texts{"m_festival_turn_reward_tos"});
    deliver<moxproto::m_festival_turn_info_toc>("status: 1 gold: 100");
    EXPECT_THAT(requests(), IsEmpty());
}

TEST_F(JieRi, ALinksTabBeyondTheMenuShowsTheFirstTab) {
    enter();
    deliverFestivals({1, 3, 4});
    const struct {
        int tab;
        std::string asked;
    } cases[] = {{1, "m_festival_info_tos type: 1"}, {3, "m_dabao_fb_info_tos"}, {99, "m_festival_info_tos type: 1"}};
    for (const auto& each : cases) {
        requests();
        openFestival(each.tab);
        EXPECT_THAT(requests(), Contains(each.asked)) << each.tab;
        // Closed after each case, so that the next one opens the panel anew with its own tab.
        closePanel(EventType::OPEN_CLOSE_JIERI_VIEW);
    }
}

TEST_F(JieRi, NoListIsAskedForOrKeptBelowLevelThirty) {
    setRole(29);
    enterGame();
    // Six seconds go past the moment when a login asks for the list, so its absence is due to the
    // level.
    advance(6);
    EXPECT_THAT(requests(), Not(Contains("m_festival_list_tos")));
    deliverFestivals({1});
    EXPECT_TRUE(JieRiModel::getInstance().getJieRiAllInfo().empty());
}

TEST_F(JieRi, AConsumptionRowNotYetReachedSaysSoAndAClaimableOneClaimsItsActivity) {
    enter();
    deliverFestivals({96});
    openFestival();
    deliver<moxproto::m_festival_info_toc>("type: 96 pay_total: 1200 ids: [1, 2] status: [1, 0]");
    requests();
    tap("claim", 2);
    EXPECT_THAT(toasts(), Contains("未达到领取条件！"));
    EXPECT_THAT(requests(), IsEmpty());
    tap("claim", 1);
    EXPECT_THAT(requests(), Contains("m_festival_fetch_tos type: 96 id: 1"));
}

TEST_F(JieRi, TheHeaderCountsDownToTheFestivalsEndAndThenSaysItEnded) {
    enter();
    const int64_t now = gameGlobal().serverTime;
    constexpr int64_t LEFT = 86400 + 2 * 3600 + 3 * 60 + 4;
    deliver<moxproto::m_festival_list_toc>(
        fmt::format("details {{ id: 1 start_date: {} end_date: {} }}", now - 100, now + LEFT));
    openFestival();
    // The text stops after the tens of the seconds, because opening the panel takes part of the
    // four seconds and the last digit may have moved on.
    EXPECT_TRUE(shows("01天02小时03分钟0"));
    EXPECT_TRUE(shows("活动时间："));
    skip(LEFT);
    frame();
    EXPECT_TRUE(shows("已结束"));
}

TEST_F(JieRi, ANewServerAsksForNoFestivalOnItsFirstThreeServerDays) {
    // The login happens below level 30, so it sends no list request itself; each case then crosses
    // from 29 to 30 to cause one.
    setRole(29);
    enterGame();
    const DeviceZone zone("UTC0");  // the server's 02:00 is 18:00 of the device's day before
    const int64_t noon = gameGlobal().serverTime;
    const struct {
        int64_t opened;
        // The opening day counts as day 1 by the server's calendar: opened two dates ago, today is
        // day 3 and nothing is asked; three dates ago, it is day 4. Counted by the device's dates,
        // 02:00 would fall on the day before and the first case would wrongly ask.
        bool asks;
    } cases[] = {{noon - 2 * 86400 - 10 * 3600, false}, {noon - 3 * 86400 - 10 * 3600, true}};  // each at 02:00
    for (const auto& each : cases) {
        setLevel(29);
        gameGlobal().openedTime = each.opened;
        requests();
        setLevel(30);
        advance(1.1);
        EXPECT_EQ(std::ranges::count(requests(), "m_festival_list_tos"), each.asks ? 1 : 0) << (noon - each.opened);
    }
}

TEST_F(JieRi, TheFestivalsDatesAreTheServersWhateverTheDevicesZone) {
    enter();
    const DeviceZone zone("UTC0");  // the server's 15th begins at 16:00 on the device's 14th
    const int64_t midnight = TEST_START_TIME - 12 * 3600;
    // The end is one second before midnight, 23:59:59 of the 21st, so seven days from the 15th end
    // on the 21st and not the 22nd.
    deliver<moxproto::m_festival_list_toc>(
        fmt::format("details {{ id: 1 start_date: {} end_date: {} }}", midnight, midnight + 7 * 86400 - 1));
    openFestival();
    EXPECT_EQ(textOf("dates"), "2024年5月15日-2024年5月21日");
}

}  // namespace

}  // namespace jieRiTest
