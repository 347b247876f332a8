/*
 * Plays the server and the player against the first-week activities. Messages go in as protobuf
 * text through `deliver`, panels are opened by event and buttons tapped by caption or name; the
 * checks then read the requests sent, the texts shown, the toasts and the open panels. The fixture
 * starts each test on day 3 of an unmerged server, and `setDay` moves it to another day. Reading
 * `requests()` also empties the log, so a bare call drops what came before and lets a later check
 * compare the whole list.
 */
#include "config/Table.h"
#include "engine/Stage.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/serverEvents/openServerAct/OpenServerActModel.h"
#include "proto/open_server_act.pb.h"
#include "proto/system.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/VisibleRect.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "support/ClientTest.h"
#include "support/DeviceZone.h"
#include "support/Links.h"
#include "support/Sandbox.h"
#include "tables/openServerActivity.h"
#include "ui/controls/UIButton.h"
#include "ui/tabs/TabBar.h"
#include "ui/windows/PanelOpener.h"

namespace openServerActTest {

using namespace moxproto;
using testing::Contains;
using testing::Not;

namespace {

/// The third day of a new server, the activities' lists built as the server's version reply has them built.
class OpenServerAct : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        // The merge flag has to be down before the game is entered, because a merged server asks
        // for none of these activities.
        deliver<m_system_heartbeat_toc>("is_merge: false");
        setDay(3);
        enterGame();
        requests();
    }

    // Days count from 1: day 3 puts the opening two days back, day 1 puts it at the present
    // moment. The opening time is set before the version reply arrives, as that reply has the
    // lists built for the day then in force.
    void setDay(int64_t day) {
        gameGlobal().openedTime = gameGlobal().serverTime - (day - 1) * SECONDS_PER_DAY;
        deliver<m_open_server_act_version_toc>("version: 1");
        requests();
    }

    /// Opens the recharge tip, and the reward tip by an advancement race's claim, and answers the two by name.
    std::vector<std::pair<std::string, const Node*>> openBothTips() {
        // The recharge tip takes its amount from this notice, so the notice comes before the open
        // request. The reward tip needs no request: a fetch list naming an advancement race brings
        // it, and an entry of status 1 gives it something to claim.
        deliver<m_open_server_act_notify_toc>("next_fetch_id: 71 next_need_gold: 290000 total_gold: 200000");
        openPanel(EventType::OPEN_CLOSE_RECHARGE_TIPS);
        deliver<m_open_server_act_fetch_toc>("list: [3]");
        advance(1);
        deliver<m_open_server_act_info_toc>("type: 3 list { id: 9 status: 1 }");
        std::vector<std::pair<std::string, const Node*>> tips;
        for (const char* tip : {"RechargeTips", "RewardTips"}) {
            const PanelSlot* slot = PanelRegistry::find(tip);
            // A tip that isn't registered is returned as null under its name, so that the caller's
            // check fails for that tip instead of the tip going unnoticed.
            tips.emplace_back(tip, slot ? slot->getNode() : nullptr);
        }
        return tips;
    }

    static OpenServerActModel& model() { return OpenServerActModel::getInstance(); }
    // `which` counts from 1 among nodes of the same name. The result is null when nothing is found
    // or the node isn't a button, and the callers dereference it unchecked.
    static UIButton* button(std::string_view name, int which = 1) { return dynamic_cast<UIButton*>(find(name, which)); }
};

TEST_F(OpenServerAct, TheWorldEntryAsksForTheSaleAndTheRechargeOnlyInTheFirstWeekOfAnUnmergedServer) {
    dispatchEvent<EventType::GAME_ENTER>();
    frame();
    const Texts asked = requests();
    EXPECT_THAT(asked, Contains("m_open_server_act_info_tos type: 38"));
    EXPECT_THAT(asked, Contains("m_open_server_act_info_tos type: 24"));
    // Day 8 is the first day outside the week, the nearest case that must stay silent.
    setDay(8);
    enterGame();
    EXPECT_THAT(requests(), Not(Contains(testing::HasSubstr("m_open_server_act_info_tos"))));
    // Back inside the week first, so that the merge flag alone can be what silences the requests.
    setDay(3);
    gameGlobal().isMerge = true;
    enterGame();
    EXPECT_THAT(requests(), Not(Contains(testing::HasSubstr("m_open_server_act_info_tos"))));
}

TEST_F(OpenServerAct, AnAdvancementRaceOpensTheAdvanceTabWhichAnotherOpenRequestKeeps) {
    // 18 stands for the advancement races as a group, while the state asked for below is that of
    // the day's own race, type 3.
    openPanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW, {.type = 18});
    EXPECT_THAT(panels(), Contains("OpenServerActView"));
    EXPECT_TRUE(shows("坐骑"));
    // Day 3 is the talisman's; its state is asked for.
    EXPECT_THAT(requests(), Contains("m_open_server_act_info_tos type: 3"));
    // The panel is already open here, so a request for another tab must not move the player off
    // the one being looked at.
    openPanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW, {.index = 1});
    EXPECT_TRUE(shows("坐骑"));

    // From day 3, a race that opens in 4 days is that of day 7. The next tap takes a race already
    // over, so both refusals are covered.
    tap("经脉");
    EXPECT_THAT(toasts(), Contains("4天后开启"));
    tap("坐骑");
    EXPECT_THAT(toasts(), Contains("活动已结束"));

    // Status 0 is not reached, 1 is claimable and 2 is claimed. Only entry 11 can be claimed, so
    // the tap must skip the two before it.
    deliver<m_open_server_act_info_toc>(
        "type: 3 list { id: 9 status: 0 } list { id: 10 status: 2 } "
        "list { id: 11 status: 1 }");
    EXPECT_TRUE(shows("符箓7阶"));
    EXPECT_TRUE(shows("已领取"));
    tap("领取奖励");
    // A reward id is the type times 10000 plus the entry's id: 3 * 10000 + 11 = 30011.
    EXPECT_EQ(requests(), Texts{"m_open_server_act_reward_tos id: 30011"});
}

TEST_F(OpenServerAct, APanelForAKindWithoutATabTodayOrOutsideTheWeekStaysClosed) {
    openPanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW, {.type = 77});
    EXPECT_THAT(panels(), Not(Contains("OpenServerActView")));
    setDay(8);
    openPanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW);
    EXPECT_THAT(panels(), Not(Contains("OpenServerActView")));
    // The server may still show the icon on day 8: its tap says why nothing opens.
    EXPECT_THAT(toasts(), Contains("活动已结束"));
}

TEST_F(OpenServerAct, AClaimIsSentAsItsRewardIdAndItsReplyRedrawsTheTab) {
    openPanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW, {.index = 1});
    EXPECT_EQ(requests(), Texts{"m_open_server_act_info_tos type: 1"});
    // Entry 1 carries -1 as its remaining number and must show 0, while entry 2 shows its 7
    // unchanged.
    deliver<m_open_server_act_info_toc>(
        "type: 1 end_time: 1900000000 list { id: 1 status: 1 remain_num: -1 } list { id: 2 status: 0 remain_num: 7 }");
    EXPECT_TRUE(shows("奖励剩余: 0份"));
    EXPECT_TRUE(shows("奖励剩余: 7份"));
    EXPECT_TRUE(shows("80级"));
    tap("领取奖励");
    EXPECT_EQ(requests(), Texts{"m_open_server_act_reward_tos id: 10001"});
    deliver<m_open_server_act_reward_toc>("id: 10001 status: 2");
    EXPECT_THAT(toasts(), Contains("成功领取奖励"));
    EXPECT_TRUE(shows("已领取"));
    // The reply holds only the combined id, so 10001 has to be split back into type 1 and entry 1,
    // which is `list(0)`. The model's stored info changes without a new info message.
    EXPECT_EQ(model().getInfoByType(1)->list(0).status(), 2);

    // A claim reply while the panel is closed changes nothing.
    closePanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW);
    deliver<m_open_server_act_reward_toc>("id: 10002 status: 2");
    EXPECT_EQ(model().getInfoByType(1)->list(1).status(), 0);
}

// The hand needs two things in turn: an empty fetch list, meaning that no reward is left, and then
// an info of the tab on show. The first info comes while type 1 is still listed, so it brings no
// hand; the repeated last one must not add a second.
TEST_F(OpenServerAct, OnceTheLastRewardIsClaimedTheShownTabsNextStateBringsAHandToTheCloseButtonOnce) {
    const auto hands = [] { return std::ranges::count(texts(), std::string("点击关闭")); };
    deliver<m_open_server_act_fetch_toc>("list: [1]");
    openPanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW, {.index = 1});
    deliver<m_open_server_act_info_toc>("type: 1 list { id: 1 status: 1 }");
    EXPECT_EQ(hands(), 0);
    deliver<m_open_server_act_fetch_toc>("");
    // The state of a kind whose tab is not shown changes nothing here.
    deliver<m_open_server_act_info_toc>("type: 24 list { id: 71 status: 0 }");
    EXPECT_EQ(hands(), 0);
    deliver<m_open_server_act_info_toc>("type: 1 list { id: 1 status: 2 }");
    EXPECT_EQ(hands(), 1);
    deliver<m_open_server_act_info_toc>("type: 1 list { id: 1 status: 2 }");
    EXPECT_EQ(hands(), 1);
}

TEST_F(OpenServerAct, APurchaseOfTheSaleIsToldApartFromAClaimAndASoldOutSaleLosesItsDot) {
    deliver<m_open_server_act_info_toc>("type: 38 list { id: 7 progress: 0 max_progress: 1 }");
    // An entry can be bought while `progress` is below `max_progress`, here 0 of 1. The sale as a
    // whole stays buyable as long as one entry is.
    EXPECT_TRUE(model().getSaleCanBuy());
    openPanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW, {.type = 38});
    deliver<m_open_server_act_info_toc>(
        "type: 38 list { id: 7 progress: 0 max_progress: 1 } "
        "list { id: 8 progress: 1 max_progress: 1 }");
    tap("购买");
    EXPECT_THAT(requests(), Contains("m_open_server_act_reward_tos id: 380007"));
    // The same status 2 is worded by type: a reply for type 38 reports a purchase, and the one for
    // type 1 at the end of the test reports a claimed reward.
    deliver<m_open_server_act_reward_toc>("id: 380007 status: 2");
    EXPECT_THAT(toasts(), Contains("购买成功"));
    deliver<m_open_server_act_info_toc>(
        "type: 38 list { id: 7 progress: 1 max_progress: 1 } "
        "list { id: 8 progress: 1 max_progress: 1 }");
    // Both entries now stand at 1 of 1, so the model's flag falls and both buy buttons are off.
    // The flag follows the info delivered just above.
    EXPECT_FALSE(model().getSaleCanBuy());
    EXPECT_FALSE(button("buy")->isTouchEnabled());
    EXPECT_FALSE(button("buy", 2)->isTouchEnabled());

    tap("tab1");
    deliver<m_open_server_act_info_toc>("type: 1 list { id: 1 status: 1 }");
    tap("领取奖励");
    deliver<m_open_server_act_reward_toc>("id: 10001 status: 2");
    EXPECT_THAT(toasts(), Contains("成功领取奖励"));
}

TEST_F(OpenServerAct, TheRechargeTipIsReplacedAndTheRewardTipKept) {
    // Step 71 is among today's rows, so its missing 290000 is shown. Step 99 below is not, and its
    // 5 must not replace that amount.
    deliver<m_open_server_act_notify_toc>("next_fetch_id: 71 next_need_gold: 290000 total_gold: 200000");
    openPanel(EventType::OPEN_CLOSE_RECHARGE_TIPS);
    EXPECT_TRUE(shows("290000"));
    // A step beyond today's rows leaves the tip as it was.
    deliver<m_open_server_act_notify_toc>("next_fetch_id: 99 next_need_gold: 5 total_gold: 200000");
    EXPECT_TRUE(shows("290000"));
    requests();
    // The tip leads to the cumulative recharge's tab, whichever place that tab has today.
    tap("查看详情");
    EXPECT_THAT(panels(), Contains("OpenServerActView"));
    EXPECT_THAT(panels(), Not(Contains("RechargeTips")));
    EXPECT_THAT(requests(), Contains("m_open_server_act_info_tos type: 24"));
    closePanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW);

    // A notice of type 3 is enough to bring the tip up; it then asks for the race's info by
    // itself, and that info supplies the text of the reward.
    deliver<m_open_server_act_fetch_toc>("list: [3]");
    advance(1);
    EXPECT_TRUE(shows("前往领取"));
    EXPECT_THAT(requests(), Contains("m_open_server_act_info_tos type: 3"));
    deliver<m_open_server_act_info_toc>("type: 3 list { id: 9 status: 1 }");
    EXPECT_TRUE(shows("符箓达到3阶"));
    // Without an advancement race among the notices the tip goes.
    deliver<m_open_server_act_fetch_toc>("list: [1]");
    EXPECT_FALSE(shows("前往领取"));
}

/// The middle of its right side at the screen's right edge, 234 above the bottom, on the main screen's layer.
void expectAtTheRightEdgeBeneathThePanels(const Node* tip) {
    // A failed ASSERT leaves only this helper, not the test that called it. A caller that goes on
    // to use `tip` has to check it again.
    ASSERT_TRUE(tip);
    const Rect screen = Stage::getInstance().getVisibleRect();
    const Rect box = tip->getWorldBox();
    EXPECT_FLOAT_EQ(box.right(), screen.right());
    // The y axis points up, so this is the height above the screen's bottom edge. The same 234 is
    // expected at a reduced hud scale.
    EXPECT_FLOAT_EQ(box.center().y - screen.y, 234);
    EXPECT_FALSE(LayerManager::isInAPanel(*tip));
}

TEST_F(OpenServerAct, BothTipsStandAtTheRightEdgeOfTheMainScreenBeneathThePanels) {
    // On the main screen's layer: a panel that opens covers them.
    for (const auto& [name, tip] : openBothTips()) {
        SCOPED_TRACE(name);
        expectAtTheRightEdgeBeneathThePanels(tip);
    }
}

TEST_F(OpenServerAct, AtNineHundredAndSixtyBothTipsAreDrawnWithTheScreensPartsInTheSamePlace) {
    // Drawn at full size there before while the screen's other parts shrank, the recharge tip lay a third under the
    // daily recharge's panel and reached further down over the skill buttons.
    Stage::getInstance().setPixelSize(960, 720);
    advance(0.3);
    // Guards the case itself: at a scale of 1 the comparison below would also pass for tips that
    // ignore the scale. The tips are opened after the resize, so they are built at the small size.
    ASSERT_LT(VisibleRect::hudScale(), 1);
    for (const auto& [name, tip] : openBothTips()) {
        SCOPED_TRACE(name);
        expectAtTheRightEdgeBeneathThePanels(tip);
        ASSERT_TRUE(tip);
        EXPECT_FLOAT_EQ(tip->getScaleX(), VisibleRect::hudScale());
    }
}

TEST_F(OpenServerAct, TheRewardTipLeadsToTheAdvancementTabWhereItsRewardIsClaimed) {
    deliver<m_open_server_act_fetch_toc>("list: [3]");
    advance(1);
    deliver<m_open_server_act_info_toc>("type: 3 list { id: 9 status: 1 }");
    // Drops the request the tip made for its own info, so that the exact comparison below sees
    // just the one the opened tab sends.
    requests();
    tap("前往领取");
    EXPECT_THAT(panels(), Not(Contains("RewardTips")));
    EXPECT_EQ(requests(), Texts{"m_open_server_act_info_tos type: 3"});
    deliver<m_open_server_act_info_toc>("type: 3 list { id: 9 status: 1 }");
    EXPECT_TRUE(shows("领取奖励"));
}

TEST_F(OpenServerAct, TheRebatePagesLeadToRechargeAndOnlyTheDiamondRebateClosesThePanel) {
    struct Case {
        int64_t type;
        bool closes;
    };
    // Declared before the listener that captures it by reference, and set back to 0 for each case,
    // so one tap must give exactly one open request per page.
    int recharges = 0;
    listen<EventType::OPEN_CLOSE_RECHARGE_VIEW>(this, [&recharges](const OpenCloseRequest&) { ++recharges; });
    for (const Case& page : {Case{OpenServerActModel::REBATE, false}, Case{OpenServerActModel::DIAMOND_REBATE, true}}) {
        SCOPED_TRACE(page.type);
        recharges = 0;
        openPanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW, {.type = page.type});
        // The recharge rebate's tiers come with its looping light.
        EXPECT_EQ(find("sevenday6") != nullptr, page.type == OpenServerActModel::REBATE);
        tap("立即充值");
        EXPECT_EQ(recharges, 1);
        const Texts open = panels();
        // True when the panel is gone, which has to match `closes`: the recharge rebate stays open
        // beneath the recharge view, the diamond rebate does not.
        EXPECT_EQ(std::ranges::find(open, "OpenServerActView") == open.end(), page.closes);
        closePanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW);
        frame();
    }
}

TEST_F(OpenServerAct, TheCumulativeRechargeAsksForWhatTheNextStepLacks) {
    openPanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW, {.type = 24});
    // Step 71 is the first one not reached and sets the goal of 490000. With 200000 paid, 290000
    // is missing, which is shown as 58元, 5000 gold to one. The end time lies before the test's
    // clock, so the activity shows as over.
    deliver<m_open_server_act_info_toc>(
        "type: 24 end_time: 1700000000 total_gold: 200000 "
        "list { id: 70 status: 2 } list { id: 71 status: 0 }");
    EXPECT_TRUE(shows("再充值 58元, 即可获得 修为礼包"));
    EXPECT_TRUE(shows("200000/490000"));
    EXPECT_TRUE(shows("活动结束"));
    // Every step reached: nothing more to recharge, a full bar.
    deliver<m_open_server_act_info_toc>(
        "type: 24 total_gold: 200000 list { id: 70 status: 2 } list { id: 71 status: 1 }");
    EXPECT_FALSE(shows("再充值 58元"));
}

TEST_F(OpenServerAct, ATabsDotSitsAtItsTopLeftCornerClearOfItsTitle) {
    openPanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW, {.type = 24});
    Node* panel = PanelRegistry::findByEvent(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW)->getNode();
    ASSERT_TRUE(panel);
    TabBar& tabs = *TabBar::findAll(*panel).front();
    int dotted = 0;
    // Tabs are numbered from 1, so the count itself is a valid index.
    for (int index = 1; index <= tabs.getTabCount(); ++index) {
        UIButton& tab = tabs.getButtonAtIndex(index);
        if (!ui::hasRedPoint(tab)) continue;
        ++dotted;
        const Rect box = tab.getChildByName("redPoint")->getWorldBox(), tabBox = tab.getWorldBox();
        // The dot's centre must lie within 30 of the tab's left edge and in its upper half, and
        // its box must not touch the title.
        EXPECT_LT(box.center().x, tabBox.x + 30) << tab.getLabel().getString();
        EXPECT_GT(box.center().y, tabBox.center().y);
        EXPECT_FALSE(box.intersects(tab.getLabel().getWorldBox()));
    }
    // Without this the test would pass when no tab wears a dot, as the loop skips those tabs.
    EXPECT_GT(dotted, 0);
}

TEST_F(OpenServerAct, TheRechargeAndAdvanceTabsLoseTheirDotsAfterTwoVisits) {
    // Opening straight on the recharge tab is its first visit, and the dot still stands. Going to
    // tab1 and back by tab2 is the second, which puts it out. The advance tab has not been
    // visited, so its own state stays lit.
    openPanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW, {.type = 24});
    EXPECT_TRUE(model().getIconNoticeState1());
    tap("tab1");
    tap("tab2");
    EXPECT_FALSE(model().getIconNoticeState1());
    EXPECT_TRUE(model().getIconNoticeState2());
}

}  // namespace

namespace {

TEST_F(OpenServerAct, ARebirthContestOfOneTierShowsItAloneAndLeadsToRebirthUntilReached) {
    // Leaves one tier in the whole table: type 5, entry 1, valid from day 1 to day 7. The `setDay`
    // after it is needed even though the day doesn't change, since its version reply has the lists
    // built again from the new rows.
    config::substitute(gameconfig::openServerActivity,
                       "serial,agent,type,id,startDay,endDay,condition,reward1\n"
                       "1,default,5,1,1,7,grade|3,20000401|2|0\n");
    setDay(3);
    std::vector<bool> realm;
    listen<EventType::OPEN_CLOSE_REALM_VIEW>(
        this, [&](const OpenCloseRequest& request) { realm.push_back(request.opens()); });
    openPanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW, {.type = 5});
    // Before the state has come the button leads nowhere.
    tap("前往转生");
    EXPECT_TRUE(realm.empty());
    // One button serves three states: status 0 leads to the rebirth view, 1 claims the reward as 5
    // * 10000 + 1, and 2 turns the button off.
    deliver<m_open_server_act_info_toc>("type: 5 list { id: 1 status: 0 }");
    tap("前往转生");
    EXPECT_EQ(realm, std::vector<bool>{true});
    deliver<m_open_server_act_info_toc>("type: 5 list { id: 1 status: 1 }");
    tap("领取奖励");
    EXPECT_THAT(requests(), Contains("m_open_server_act_reward_tos id: 50001"));
    deliver<m_open_server_act_info_toc>("type: 5 list { id: 1 status: 2 }");
    EXPECT_FALSE(button("button")->isTouchEnabled());
}

TEST_F(OpenServerAct, TheRandomBossRewardIsClaimedOnlyOnceItsStateHasCome) {
    openPanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW, {.type = 30});
    requests();
    // No info has come yet, so the tap must send nothing, not even a claim with a guessed entry.
    tap("领取");
    EXPECT_EQ(requests(), Texts{});
    deliver<m_open_server_act_info_toc>("type: 30 list { id: 1 status: 0 }");
    EXPECT_FALSE(button("claim")->isTouchEnabled());
    deliver<m_open_server_act_info_toc>("type: 30 list { id: 1 status: 1 }");
    EXPECT_TRUE(button("claim")->isTouchEnabled());
    // The page's own caption, and the hand that points at the button.
    EXPECT_EQ(std::ranges::count(texts(), "点击领取"), 2);
    tap("领取");
    EXPECT_EQ(requests(), Texts{"m_open_server_act_reward_tos id: 300001"});
    // Claimed: the hand goes with the reward.
    deliver<m_open_server_act_info_toc>("type: 30 list { id: 1 status: 2 }");
    EXPECT_FALSE(button("claim")->isTouchEnabled());
    EXPECT_EQ(std::ranges::count(texts(), "点击领取"), 1);
}

// A link first asks for confirmation; the panel closes only when the player agrees to be led
// there. Each step gets a frame before its result is read.
TEST_F(OpenServerAct, TheRandomBossPagesLinksAskTheWayToTheirMap) {
    openPanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW, {.type = 30});
    tapLink("新手打宝地图");
    frame();
    EXPECT_TRUE(shows("是否前往？"));
    tap("自动寻路");
    frame();
    EXPECT_THAT(panels(), Not(Contains("OpenServerActView")));
}

}  // namespace

namespace {

TEST_F(OpenServerAct, TheMainScreenIconWearsADotForNoticesAndCountsDownToTheEarliestEnd) {
    const IconRule& icon = ActivityIcons::ruleOf("kaifuhuodong");
    // The two tabs not yet visited light it at first.
    EXPECT_TRUE(icon.redDot());
    // Each of the two tabs gives up its dot on the second visit, so one pass would leave the icon
    // lit. With both out, the notice for type 29 is the only thing that can light it again.
    for (int visit = 0; visit < 2; ++visit) {
        model().setIconState(OpenServerActModel::RECHARGE_TAB, false);
        model().setIconState(OpenServerActModel::ADVANCE_TAB, false);
    }
    EXPECT_FALSE(icon.redDot());
    deliver<m_open_server_act_fetch_toc>("list: [29]");
    EXPECT_TRUE(icon.redDot());
    // The advancement race of day 3 ends with the server's day, at 16:00 on a device in UTC.
    const DeviceZone zone("UTC0");
    // The server's day turns at 16:00 UTC and the test starts 12 hours earlier, at 04:00 UTC. The
    // race's end is the earliest among the running activities, so the icon counts down to it.
    EXPECT_EQ(icon.endTime(), TEST_START_TIME + 12 * 3600);
}

TEST_F(OpenServerAct, AfterTheFirstWeekTheRechargeTipStaysAndLeadsToTheRebateHall) {
    deliver<m_open_server_act_notify_toc>("next_fetch_id: 71 next_need_gold: 290000 total_gold: 200000");
    openPanel(EventType::OPEN_CLOSE_RECHARGE_TIPS);
    // Moves day 3 to day 10. Unlike `setDay` this sends no version reply, so the tip already open
    // meets the end of the week without the lists being built anew.
    gameGlobal().openedTime -= 7 * SECONDS_PER_DAY;
    deliver<m_open_server_act_notify_toc>("next_fetch_id: 72 next_need_gold: 1000 total_gold: 980000");
    EXPECT_TRUE(shows("290000"));
    std::vector<int> rebateHall;
    // A request without an index would be recorded as 0 and fail the comparison with 1, so the
    // test also proves that the tip names the hall's tab.
    listen<EventType::OPEN_CLOSE_REBATE_ACT_VIEW>(
        this, [&](const OpenCloseRequest& request) { rebateHall.push_back(request.index.value_or(0)); });
    tap("查看详情");
    EXPECT_EQ(rebateHall, std::vector<int>{1});
    EXPECT_FALSE(shows("290000"));
}

}  // namespace

}  // namespace openServerActTest
