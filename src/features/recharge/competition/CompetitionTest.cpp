/*
 * Tests the competition model and panel on the client alone, with the test in the server's place.
 * A test delivers replies as protobuf text, then checks what the model stored, what the panel
 * shows and which requests went out. The first tests cover the model's sorting, dots and days, the
 * next the requests that icons set off, and the rest the tabs. The model and the hooks are
 * singletons, so the fixture has to put back a hook that a test fills.
 */
#include <fmt/format.h>

#include "config/ActIconConstant.h"
#include "engine/Node.h"
#include "features/recharge/competition/ChongZhiHuiKuiModel.h"
#include "features/recharge/competition/CompetitionEvents.h"
#include "features/recharge/competition/CompetitionHooks.h"
#include "proto/competition.pb.h"
#include "proto/main_ui.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"

namespace competitionTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using Model = ChongZhiHuiKuiModel;

constexpr int64_t SECONDS_A_DAY = 86400;

class Competition : public ClientTest {
protected:
    static Model& model() { return Model::getInstance(); }
    // An op_type of 1 switches the icon on; the test that switches one off sends 0 itself.
    void switchIcon(int64_t iconId) { deliver<m_icon_switch_toc>(fmt::format("icon_id: {} op_type: 1", iconId)); }
    // Reading the requests also takes them, so those of entering the world are dropped here and a
    // test can compare the next ones exactly.
    void enter() {
        enterGame();
        requests();
    }
    // The frame lets the panel be built, so its controls and its first request are there when this
    // returns.
    void open(int64_t event, int index = 1) {
        openPanel(EventType::OPEN_CLOSE_CHONGZHIHUIKUI_VIEW, {.index = index, .type = event});
        frame();
    }
    /// A recharge list of type 1: row 12 claimable, 13 not reached, 14 claimed, ending in an hour.
    void deliverHammerPay(int64_t endTime) {
        // The braces are doubled because fmt reads single ones as placeholders. The keys come in
        // falling order, so the test does not lean on the server having sorted them.
        deliver<m_competition_pay_info_toc>(
            fmt::format("type: 1 gold: 7000 end_time: {} list {{ key: 14 val: 3 }} list {{ key: 13 val: 2 }} list {{ "
                        "key: 12 val: 1 }}",
                        endTime));
    }
    /// The gap between today's amount and the diamond after it.
    static float gapAfterToday() {
        // Measured from the right edge of the amount to the left edge of the picture, so the
        // result stays the same when a longer number pushes the diamond along.
        const Rect diamond = pictureBox(*find("today"), "#common/gold.png");
        const Rect amount = find("today", 1)->getChildren().front()->getWorldBox();
        return diamond.x - (amount.x + amount.width);
    }
    static std::vector<int64_t> keysOf(const std::vector<CompetitionEntry>& list) {
        std::vector<int64_t> keys;
        for (const auto& entry : list) keys.push_back(entry.key());
        return keys;
    }
    // The hook outlives the test, so a war-pet tier set in one test would show up in the next.
    void TearDown() override {
        competitionHooks().getGodOfWarLevel = {};
        ClientTest::TearDown();
    }
};

TEST_F(Competition, ListsAreStoredByTheirTypeAndSortedByStateThenKey) {
    // Before any list has come, counts read 0 and there is no reward, rather than failing.
    EXPECT_EQ(model().getShenQiTipNum(1, 1), 0);
    EXPECT_FALSE(model().getChongZhiHasReward(1));
    deliver<m_competition_pay_info_toc>(
        "type: 8 gold: 50 end_time: 9 list { key: 2 val: 3 } list { key: 1 val: 2 } list { key: 3 val: 1 } "
        "list { key: 0 val: 2 }");
    // State 1 holds key 3, state 2 the keys 0 and 1, and state 3 key 2, which gives 3, 0, 1, 2.
    EXPECT_THAT(keysOf(model().getRechargeData(8)), ElementsAre(3, 0, 1, 2));
    EXPECT_EQ(model().getChargeTodayNum(8), 50);
    // A comparison list in a recharge reply is a comparison list, and its amount is not kept.
    deliver<m_competition_pay_info_toc>("type: 9 gold: 70 end_time: 5 list { key: 1 val: 1 }");
    EXPECT_EQ(model().getRankDatas(9).size(), 1u);
    EXPECT_EQ(model().getChargeTodayNum(9), 0);
    // Type 7 keeps nothing.
    deliver<m_competition_level_info_toc>("type: 7 end_time: 5 list { key: 1 val: 1 }");
    // Both the end time and the list of such a type are dropped, so an end of 0 goes on meaning
    // that none was told.
    EXPECT_EQ(model().getEndTime(7), 0);
    EXPECT_THAT(model().getRankDatas(7), IsEmpty());
}

TEST_F(Competition, TheIconsDotFollowsTheRechargeListOrItsPairedComparison) {
    struct Case {
        const char* list;
        int64_t payType;
        bool dot;
    };
    // Comparison type 9 counts for recharge type 8, 3 for 1 and 11 for 10. A claimable entry,
    // value 1, lights the dot; values 2 and 3 do not.
    const Case cases[] = {
        {"type: 8 list { key: 1 val: 2 }", 8, false},
        {"type: 9 list { key: 1 val: 1 }", 8, true},
        {"type: 3 list { key: 1 val: 1 }", 1, true},
        {"type: 11 list { key: 1 val: 3 }", 10, false},
    };
    // The model is not reset between the cases. In the second, type 8 still holds its unreached
    // entry from the first, so the dot can come from type 9 alone.
    for (const auto& [list, payType, dot] : cases) {
        // The same text goes out as both kinds of reply, since the type in it, and not the
        // message, decides where the list is stored.
        deliver<m_competition_level_info_toc>(list);
        deliver<m_competition_pay_info_toc>(list);
        EXPECT_EQ(model().getChongZhiHasReward(payType), dot) << list;
    }
}

TEST_F(Competition, DaysLeftAreThoseOfTheShortestRowRunningToday) {
    const auto onDay = [](int64_t day) {
        // The opening day counts as day 1, so day 9 puts the opening eight days, or 691200
        // seconds, before now.
        gameGlobal().openedTime = gameGlobal().serverTime - (day - 1) * SECONDS_A_DAY;
    };
    onDay(9);  // the war-pet rows run on days 9 and 10
    // Today counts as a day left: on day 9 of a row running on 9 and 10 it is 2, and on the last
    // day 1.
    EXPECT_EQ(model().getActivityOfMinDay(Model::COMPETITION_EVENT_WARPET), 2);
    onDay(10);
    EXPECT_EQ(model().getActivityOfMinDay(Model::COMPETITION_EVENT_WARPET), 1);
    onDay(5);
    // Outside its days the event has no value at all, which differs from 0 days left.
    EXPECT_EQ(model().getActivityOfMinDay(Model::COMPETITION_EVENT_WARPET), std::nullopt);
    EXPECT_EQ(model().getActivityOfMinDay(Model::COMPETITION_EVENT_HAMMER), 2);
}

TEST_F(Competition, EnteringTheWorldAsksForTheEventsWhoseIconIsOn) {
    // The icons are switched on before the world is entered, so the requests checked below come
    // from entering it.
    switchIcon(ActIconConstant::LEISHEN_ICON_BIPING);
    switchIcon(ActIconConstant::SHENHUATAOZHUANG_ICON);
    enterGame();
    const Texts asked = requests();
    // The hammer event asks for its recharge list, type 1, and its comparison, type 3. The suit
    // event asks for type 4 and for its conditions through their own message.
    EXPECT_THAT(asked, Contains("m_competition_pay_info_tos type: 1"));
    EXPECT_THAT(asked, Contains("m_competition_level_info_tos type: 3"));
    EXPECT_THAT(asked, Contains("m_competition_pay_info_tos type: 4"));
    EXPECT_THAT(asked, Contains("m_shenhua_competition_info_tos"));
    // The whole-server reward is not asked for on entering, and neither is the war pet's list,
    // whose icon is off.
    EXPECT_THAT(asked, Not(Contains("m_competition_suit_info_tos")));
    EXPECT_THAT(asked, Not(Contains("m_competition_pay_info_tos type: 8")));
    // The whole server's divine-suit reward is kept and told.
    int told = 0;
    listen<events::FELSH_QUANMING_JIANGLI>(this, [&told] { ++told; });
    deliver<m_competition_suit_info_toc>("status: 2");
    EXPECT_EQ(model().getQuanMingState(), 2);
    EXPECT_EQ(told, 1);
}

TEST_F(Competition, AnIconThatComesOnInTheWorldAsksForItsListsOnceUntilItGoesOff) {
    enter();
    switchIcon(ActIconConstant::ICON_WARGODBIPING);
    // Compared as a whole list, so an extra request or another order fails. Each icon asks for its
    // own pair, recharge first.
    EXPECT_EQ(requests(), (Texts{"m_competition_pay_info_tos type: 8", "m_competition_level_info_tos type: 9"}));
    switchIcon(ActIconConstant::ICON_GUZHOUBIPING);
    EXPECT_EQ(requests(), (Texts{"m_competition_pay_info_tos type: 10", "m_competition_level_info_tos type: 11"}));
    // Going off asks for nothing, but it lets the next switch on ask for the same two lists again.
    deliver<m_icon_switch_toc>(fmt::format("icon_id: {} op_type: 0", ActIconConstant::ICON_WARGODBIPING));
    EXPECT_THAT(requests(), IsEmpty());
    switchIcon(ActIconConstant::ICON_WARGODBIPING);
    EXPECT_EQ(requests(), (Texts{"m_competition_pay_info_tos type: 8", "m_competition_level_info_tos type: 9"}));
}

TEST_F(Competition, TheRechargeTabClaimsOrLeadsToTheRechargePanel) {
    enter();
    open(Model::COMPETITION_EVENT_HAMMER);
    EXPECT_THAT(requests(), Contains("m_competition_pay_info_tos type: 1"));
    EXPECT_TRUE(shows("暴击来袭"));
    // Nothing has been delivered yet, so the amount and the days are the placeholders that the tab
    // was built with.
    EXPECT_EQ(textOf("today"), "0");
    EXPECT_EQ(textOf("days"), "2");
    const float gapBefore = gapAfterToday();
    EXPECT_THAT(gapBefore, testing::AllOf(testing::Ge(0), testing::Le(8))) << "the diamond follows the amount";
    // The end lies 90120 seconds ahead: one day, one hour and two minutes, as the three fields
    // must show.
    deliverHammerPay(gameGlobal().serverTime + SECONDS_A_DAY + 3600 + 120);
    EXPECT_EQ(textOf("today"), "7000");
    EXPECT_FLOAT_EQ(gapAfterToday(), gapBefore) << "and moves with it";
    EXPECT_EQ(textOf("days"), "1");
    EXPECT_EQ(textOf("hours"), "1");
    EXPECT_EQ(textOf("minutes"), "2");
    EXPECT_TRUE(shows("已领取"));
    EXPECT_TRUE(shows("点击领取"));
    tap("领取奖励");
    // The claim names the entry's key, 12, the one claimable row of the three.
    EXPECT_EQ(requests(), Texts{"m_competition_pay_get_reward_tos type: 1 id: 12"});
    // The tap is on row 13, which is not reached. The recharge panel is not open in this test and
    // answers with a toast, yet the competition panel still closes.
    tap("立即充值");
    EXPECT_THAT(panels(), Not(Contains("ChongZhiHuiKuiView")));
    EXPECT_THAT(toasts(), Contains("该功能暂未开放"));
}

TEST_F(Competition, ATabRedrawsOnlyOnItsOwnTypeAndAnUnknownEndKeepsThePanel) {
    enter();
    open(Model::COMPETITION_EVENT_HAMMER);
    // This list is stored under type 8, so the open tab of type 1 must keep its 0, and the end
    // time long past must not close the panel.
    deliver<m_competition_pay_info_toc>("type: 8 gold: 99 end_time: 1 list { key: 12 val: 1 }");
    EXPECT_EQ(textOf("today"), "0");
    // Without an end_time the end reads 0. If that were taken as a time, it would be long past and
    // the panel would close within the two seconds.
    deliver<m_competition_pay_info_toc>("type: 1 gold: 5 list { key: 12 val: 2 }");
    advance(2);
    EXPECT_THAT(panels(), Contains("ChongZhiHuiKuiView"));
    // A real end one second ahead does close the panel, which shows that the countdown starts
    // again after an unknown end.
    deliverHammerPay(gameGlobal().serverTime + 1);
    advance(2);
    EXPECT_THAT(panels(), Not(Contains("ChongZhiHuiKuiView")));
}

TEST_F(Competition, TheSecondTabIsShownFirstWhenAskedAndTheCurrentTabKeepsItsView) {
    enter();
    open(Model::COMPETITION_EVENT_SUIT, 2);
    // The recharge page has asked for nothing: a page is built when its tab is first shown.
    EXPECT_EQ(requests(), Texts{"m_shenhua_competition_info_tos"});
    EXPECT_TRUE(shows("仅限今日"));
    tap("套装比拼");
    // A rebuilt page would ask for its conditions again, so the silence proves that the current
    // one was kept.
    EXPECT_THAT(requests(), IsEmpty());
    tap("充值回馈");
    EXPECT_EQ(requests(), Texts{"m_competition_pay_info_tos type: 4"});
    // The suit event's layout starts from 1 day, where the other events start from 2.
    EXPECT_EQ(textOf("days"), "1");
    // An open request for another event leaves the panel as it is.
    open(Model::COMPETITION_EVENT_WARPET);
    EXPECT_TRUE(shows("套装来袭"));
}

TEST_F(Competition, TierRowsShowTheGrowthLinesTierAndClaimTheirRow) {
    // Stands in for the growth feature that would fill the hook, so each row shows 4 as the
    // current tier.
    competitionHooks().getGodOfWarLevel = [] { return int64_t{4}; };
    enter();
    open(Model::COMPETITION_EVENT_WARPET, 2);
    EXPECT_EQ(requests(), Texts{"m_competition_level_info_tos type: 9"});
    // The war pet has more than three configured rows, which puts the list at the scrolling place.
    EXPECT_NE(find("tableView1"), nullptr);
    deliver<m_competition_level_info_toc>(
        fmt::format("type: 9 end_time: {} list {{ key: 1 val: 3 }} list {{ key: 2 val: 1 }} list {{ key: 3 val: 1 }} "
                    "list {{ key: 4 val: 2 }}",
                    gameGlobal().serverTime + 3600));
    const Texts shown = texts();
    const auto at = [&](const char* piece) { return std::ranges::find(shown, piece) - shown.begin(); };
    // Entries 3 and 2 are claimable and the higher key leads; entry 4 is not reached and follows
    // them.
    EXPECT_LT(at("(当前阶位:4/3)"), at("(当前阶位:4/2)"));
    EXPECT_LT(at("(当前阶位:4/2)"), at("(当前阶位:4/4)"));
    EXPECT_EQ(textOf("timeLeft"), "1小时00分00秒");
    tap("领取奖励");
    // The first claim button belongs to the top row, so key 3 is claimed, not key 2, which was
    // delivered earlier.
    EXPECT_EQ(requests(), Texts{"m_competition_level_get_reward_tos type: 9 key: 3"});
    advance(1.5);
    tap("领取奖励", 2);
    EXPECT_THAT(requests(), Contains("m_competition_level_get_reward_tos type: 9 key: 2"));
}

TEST_F(Competition, AClaimedComparisonRowShowsClaimedWhenItsListComesAgain) {
    enter();
    open(Model::COMPETITION_EVENT_WARPET, 2);
    requests();
    const int64_t end = gameGlobal().serverTime + 3600;
    deliver<m_competition_level_info_toc>(
        fmt::format("type: 9 end_time: {} list {{ key: 1 val: 2 }} list {{ key: 2 val: 1 }}", end));
    EXPECT_EQ(model().getShenQiTipNum(Model::COMPETITION_EVENT_WARPET, 2), 1);
    tap("领取奖励");
    EXPECT_EQ(requests(), Texts{"m_competition_level_get_reward_tos type: 9 key: 2"});
    // The claim's reply asks for nothing: the changed row comes with the next list, and so does a ranking.
    deliver<m_competition_level_get_reward_toc>("type: 9 key: 2");
    EXPECT_THAT(requests(), IsEmpty());
    // A ranking reply is stored like a comparison list: entry 2 now reads claimed, the count drops
    // to 0 and its button goes.
    deliver<m_competition_rank_info_toc>(
        fmt::format("type: 9 end_time: {} list {{ key: 1 val: 2 }} list {{ key: 2 val: 3 }}", end));
    EXPECT_EQ(model().getShenQiTipNum(Model::COMPETITION_EVENT_WARPET, 2), 0);
    EXPECT_FALSE(shows("领取奖励"));
    // Entry 1 keeps its state 2, so the list is still drawn and not merely emptied.
    EXPECT_TRUE(shows("未达成"));
}

TEST_F(Competition, SuitConditionsAreSortedAndClaimedThroughTheirOwnMessages) {
    enter();
    open(Model::COMPETITION_EVENT_SUIT, 2);
    EXPECT_EQ(requests(), Texts{"m_shenhua_competition_info_tos"});
    // An empty first reply places no list, so its absence is checked before the real conditions
    // come.
    deliver<m_shenhua_competition_info_toc>("");
    EXPECT_EQ(find("list"), nullptr);
    deliver<m_shenhua_competition_info_toc>(
        "list { condition: 30 desc_cond: '三十' desc_tuijia: '神化' state: 0 } "
        "list { condition: 10 desc_cond: '十' desc_tuijia: '神化' state: 1 } "
        "list { condition: 20 desc_cond: '二十' desc_tuijia: '神化' state: 2 }");
    const Texts shown = texts();
    const auto at = [&](const char* piece) { return std::ranges::find(shown, piece) - shown.begin(); };
    // Delivered as 30, 10, 20 and shown by rising condition id.
    EXPECT_LT(at("十"), at("二十"));
    EXPECT_LT(at("二十"), at("三十"));
    // No worn piece counts here, yet condition 10 can be claimed: the state sent decides, not the
    // count in the text.
    EXPECT_TRUE(shows("(神化0/10)"));
    EXPECT_TRUE(model().isTaoZhuangNotice());
    tap("领取", 1);
    EXPECT_EQ(requests(), Texts{"m_shenhua_competition_fetch_tos cond_id: 10"});
    // A refusal carries an error code and changes nothing, so the notice stays on.
    deliver<m_shenhua_competition_fetch_toc>("err_code: 20");
    EXPECT_TRUE(model().isTaoZhuangNotice());
    deliver<m_shenhua_competition_fetch_toc>("cond_id: 10");
    // Condition 10 was the last claimable one; 20 is already claimed and 30 unmet, so its claim
    // puts the notice out.
    EXPECT_FALSE(model().isTaoZhuangNotice());
    // A claim of a condition that is not listed still tells.
    deliver<m_shenhua_competition_fetch_toc>("cond_id: 99");
    EXPECT_FALSE(model().isTaoZhuangNotice());
}

}  // namespace

}  // namespace competitionTest
