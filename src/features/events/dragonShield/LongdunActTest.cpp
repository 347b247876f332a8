/*
 * Plays the event through the client's own windows with made-up server replies, then against a
 * development server whose calendar can be moved. The first fixture turns the event's icon on,
 * opens the panel, delivers replies as text and checks the requests, labels, dots and pointer that
 * follow. The second asks the server for its menu and login rows and checks how weeks and days are
 * counted. A call of requests() hands out what was sent since the last call, so a bare one clears
 * the log before the step under test.
 */
#include <algorithm>
#include <cmath>

#include "config/ActIconConstant.h"
#include "config/codes/ClaimStatus.h"
#include "config/codes/ShieldActKinds.h"
#include "devserver/core/Server.h"
#include "devserver/domains/GameMaster.h"
#include "features/events/dragonShield/LongdunActLuckyPanView.h"
#include "features/events/dragonShield/LongdunActModel.h"
#include "game/widgets/hall/EventHall.h"
#include "proto/main_ui.pb.h"
#include "proto/shield_act.pb.h"
#include "proto/shield_act.send.h"
#include "runtime/util/Dates.h"
#include "support/ClientTest.h"
#include "support/WorldTest.h"
#include "ui/controls/UIButton.h"
#include "ui/windows/PanelOpener.h"

namespace longdunActTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// The kinds stand as 6, 2, 4, neither ascending nor descending, so a panel that sorted its tabs
// would be found out.
constexpr const char* MENUS =
    "list { type: 6 name: '累计充值' } list { type: 2 name: '登录有礼' } list { type: 4 name: '幸运罗盘' }";
// Two draws are left, 3 less 1. The multiples come unsorted on purpose: ascending they are 120,
// 150, 180, 200, 250, 300, 500, 1000, which puts 120 on stop 1 and 250 on stop 5.
constexpr const char* DIAL = "total_num: 3 cur_num: 1 multi_list: [300, 120, 150, 200, 180, 250, 500, 1000]";

// Drives the real panel and model without a server: a test hands over each reply itself with
// deliver().
class LongdunAct : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        // The panel stays open while this icon is on, so the icon has to be lit before a test
        // opens the panel.
        deliver<m_icon_switch_toc>(fmt::format("icon_id: {} op_type: 1", int64_t{ActIconConstant::ICON_SHENDUNACT}));
        requests();
    }
    static LongdunActModel& model() { return LongdunActModel::getInstance(); }
    // Null while the panel is not registered as open, which the tests use to see that it has
    // closed.
    static EventHall* panel() {
        auto* slot = PanelRegistry::find("LongdunActPanel");
        return slot ? static_cast<EventHall*>(slot->getNode()) : nullptr;
    }
    // The panel goes first and the menu second, as in play: build() sends the request and the
    // reply makes the tabs. The last frame lets the first page come up before a test looks at it.
    void open(const char* menus = MENUS, const OpenCloseRequest& request = {}) {
        openPanel(EventType::OPEN_CLOSE_LONGDUNACT_VIEW, request);
        frame();
        deliver<m_shield_act_list_toc>(menus);
        frame();
    }
    // With the dial as the single tab its page is shown at once. The info reply comes after the
    // page exists, and the requests made so far are dropped.
    void openDial() {
        open("list { type: 4 name: '幸运罗盘' }");
        deliver<m_shield_act_dial_info_toc>(DIAL);
        requests();
    }
    static float pointer() { return find("pointer")->getRotation(); }
};

// The request asks for tab 3, yet tab 1 is selected, and the requests show the same: after the
// menu's own request comes that of the total recharge, kind 6, which heads MENUS.
TEST_F(LongdunAct, TabsStandInTheServersOrderAndTheFirstIsShownWhateverTheRequestSays) {
    open(MENUS, {.index = 3});
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->getSelectedIndex(), 1);
    EXPECT_THAT(requests(), ElementsAre("m_shield_act_list_tos", "m_shield_act_acc_pay_info_tos"));
    const Texts shown = texts();
    const auto at = [&](const char* label) { return std::ranges::find(shown, label) - shown.begin(); };
    EXPECT_LT(at("累计充值"), at("登录有礼"));
    EXPECT_LT(at("登录有礼"), at("幸运罗盘"));

    // The panel builds its tabs from the first menu that has entries, so kind 1 gets no tab here.
    deliver<m_shield_act_list_toc>("list { type: 1 name: '神盾进阶' }");
    EXPECT_FALSE(shows("神盾进阶")) << "a later menu changes nothing";
    tap("登录有礼");
    EXPECT_THAT(requests(), ElementsAre("m_shield_act_login_info_tos"));
    tap("登录有礼");
    EXPECT_THAT(requests(), IsEmpty()) << "the shown tab is not built again";
}

// Follows noticeList() and counts noticeChanged side by side, since a push tells even when nothing
// changed while a single kind's update tells on a change alone.
TEST_F(LongdunAct, RedDotsAreKeptByKindInTheOrderTheyCame) {
    int news = 0;
    ui::watch(this, model().noticeChanged, [&news] { ++news; });
    deliver<m_shield_act_tip_toc>("type_list: [1, 3]");
    EXPECT_EQ(news, 1);
    deliver<m_shield_act_tip_toc>("type_list: [1, 3]");
    EXPECT_EQ(news, 2) << "a push always tells";

    // Kind 2 has a claimable row and joins at the end; then the claimed level takes kind 1 out of
    // the front. Those are two changes, so the count goes from 2 to 4.
    deliver<m_shield_act_login_info_toc>("list { day: 1 state: 1 }");
    EXPECT_THAT(model().noticeList(), ElementsAre(1, 3, 2));
    deliver<m_shield_act_jingji_info_toc>("list { level: 1 state: 2 }");
    EXPECT_THAT(model().noticeList(), ElementsAre(3, 2));
    EXPECT_EQ(news, 4);
    deliver<m_shield_act_dial_info_toc>("total_num: 2 cur_num: 2");
    EXPECT_EQ(news, 4) << "no dot to take away";
    // State 1 is not yet claimed, which is enough for the pack's dot; state 2 removes it.
    deliver<m_shield_act_shop_info_toc>("state: 1");
    EXPECT_TRUE(model().isNoticeType(5));
    deliver<m_shield_act_shop_info_toc>("state: 2");
    EXPECT_FALSE(model().isNoticeType(5));
    // An empty push clears the list, whatever the replies before it had added.
    deliver<m_shield_act_tip_toc>("");
    EXPECT_FALSE(model().isNotice());
}

// The tier of 300 comes first and is split by a row of 100. The tiers must still come out
// ascending, each listed once, with ids 4 and 5 in the order they were sent.
TEST_F(LongdunAct, ConsecutiveRowsAreGroupedByAscendingTier) {
    deliver<m_shield_act_lian_pay_info_toc>(
        "list { id: 4 rmb: 300 day: 1 } list { id: 1 rmb: 100 day: 1 state: 1 } list { id: 5 rmb: 300 day: 2 }");
    EXPECT_THAT(model().getLianchongMenus(), ElementsAre(100, 300));
    std::vector<int32_t> ids;
    for (const auto& row : model().getLianchongInfo(300)) ids.push_back(row.id());
    EXPECT_THAT(ids, ElementsAre(4, 5));
    EXPECT_THAT(model().getLianchongInfo(200), IsEmpty());

    // The reply is delivered again because the page draws its rows when the model's signal comes,
    // and the earlier one went out before the page existed.
    open("list { type: 3 name: '连续充值' }");
    deliver<m_shield_act_lian_pay_info_toc>(
        "list { id: 4 rmb: 300 day: 1 } list { id: 1 rmb: 100 day: 1 state: 1 } list { id: 5 rmb: 300 day: 2 }");
    // The tier bar reports its first tier once it is on the screen, and that report draws the
    // rows.
    frame();
    EXPECT_TRUE(shows("100元"));
    requests();
    // The first tier is 100 yuan, whose one row has id 1. The claim carries this id and not the
    // day.
    tap("领取奖励");
    EXPECT_THAT(requests(), ElementsAre("m_shield_act_lian_pay_fetch_tos id: 1"));
}

TEST_F(LongdunAct, LoginRowsListClaimableThenUnmetThenClaimedAndAClaimIsSentOnceInHalfASecond) {
    // The end is 604799 seconds after the start, the last second of the seventh day, so the period
    // reads 15 to 21 May and not 22.
    open("list { type: 2 name: '登录有礼' start_time: 1715702400 end_time: 1716307199 desc: '每日登录' }");
    deliver<m_shield_act_login_info_toc>(
        "list { day: 1 state: 2 item_list { key: 22700101 val: 1 } } list { day: 2 state: 0 } "
        "list { day: 3 state: 1 }");
    EXPECT_TRUE(shows("2024年5月15日-2024年5月21日"));
    // Day 1 is claimed and shows a picture in place of a button, so the two buttons belong to day
    // 3, claimable, and day 2, unmet.
    auto& live = dynamic_cast<UIButton&>(*find("claim", 1));
    auto& grey = dynamic_cast<UIButton&>(*find("claim", 2));
    EXPECT_TRUE(live.isEnabled());
    EXPECT_FALSE(grey.isEnabled());
    // World y grows upwards: the lower y is the lower row.
    EXPECT_LT(grey.getWorldBox().y, live.getWorldBox().y) << "day 3 above day 2";
    requests();
    tap("领取奖励");
    // The second tap falls within the half second of the lock and sends nothing.
    tap("领取奖励");
    EXPECT_THAT(requests(), ElementsAre("m_shield_act_login_fetch_tos day: 3"));
    // 0.6 s is past the lock of 500 ms. The row is still claimable, as no reply has changed it, so
    // the same claim goes out again.
    advance(0.6);
    tap("领取奖励");
    EXPECT_THAT(requests(), ElementsAre("m_shield_act_login_fetch_tos day: 3"));
}

TEST_F(LongdunAct, TheLevelShownIsTheHighestClaimableAndAnUnmetOneLeadsToTheWardrobe) {
    // An end time of 1 is long past, which brings up the countdown's closing text.
    open("list { type: 1 name: '神盾进阶' end_time: 1 }");
    EXPECT_EQ(textOf("timeLeft"), "剩余时间：活动已结束");
    // Levels 2 and 3 are both claimable and arrive out of order; the button must claim 3, the
    // higher one.
    deliver<m_shield_act_jingji_info_toc>(
        "list { level: 4 state: 0 } list { level: 2 state: 1 } list { level: 1 state: 2 } list { level: 3 state: 1 }");
    requests();
    tap("action");
    EXPECT_THAT(requests(), ElementsAre("m_shield_act_jingji_fetch_tos level: 3"));

    // Nothing is claimable now, so the choice falls back to the first level, which is claimed and
    // leaves the button grey.
    deliver<m_shield_act_jingji_info_toc>(
        "list { level: 1 state: 2 } list { level: 2 state: 2 } list { level: 3 state: 0 } list { level: 4 state: 0 }");
    EXPECT_FALSE(dynamic_cast<UIButton&>(*find("action")).isEnabled()) << "level 1, claimed";
    // The third picture is level 3, unmet: its button opens the wardrobe on tab 1 and closes this
    // panel.
    tap("face", 3);
    int wardrobe = 0;
    listen<EventType::OPEN_CLOSE_WARDROBE_VIEW>(
        this, [&wardrobe](const OpenCloseRequest& request) { wardrobe = request.index.value_or(0); });
    tap("action");
    frame();
    EXPECT_EQ(wardrobe, 1);
    EXPECT_EQ(panel(), nullptr);
}

// State 0 leaves the pack on sale and state 2 greys the button. The purchase request carries no
// fields, as the pack is not sold in parts.
TEST_F(LongdunAct, ThePackIsBoughtWholeOnce) {
    open("list { type: 5 name: '特惠礼包' }");
    deliver<m_shield_act_shop_info_toc>("old_price: 2000 new_price: 680 state: 0 item_list { key: 22700101 val: 2 }");
    EXPECT_TRUE(shows("680"));
    requests();
    tap("立即购买");
    EXPECT_THAT(requests(), ElementsAre("m_shield_act_shop_buy_tos"));
    deliver<m_shield_act_shop_info_toc>("old_price: 2000 new_price: 680 state: 2");
    EXPECT_FALSE(dynamic_cast<UIButton&>(*find("buy")).isEnabled());
}

// A draw with the animation asks the server for a delay of 3000 ms, one without it sends no delay.
// In both cases isrunning must be false again once the pointer has arrived.
TEST_F(LongdunAct, TheDialTurnsTwentyStepsOrMoreOntoTheMultipleDrawn) {
    openDial();
    EXPECT_EQ(textOf("left"), "剩余2次");
    // Skipping is ticked when the page opens, so this tap unticks it.
    tap("skip");  // the animation is played
    tap("start");
    tap("start");
    EXPECT_THAT(requests(), ElementsAre("m_shield_act_dial_do_tos delaye_ms: 3000")) << "one draw at a time";
    deliver<m_shield_act_dial_do_toc>("multiple: 250");  // the fifth smallest: stop 5
    // Twenty moves of 0.1 s take 2.0 s: at 1.9 s the pointer is still under way, at 2.6 s it has
    // arrived. From stop 1 twenty moves are two rounds of eight and four stops more, which is stop
    // 5. Eight stops stand 45 degrees apart, so stop 5 is at 180.
    advance(1.9);
    EXPECT_TRUE(model().isrunning);
    advance(0.7);
    EXPECT_FALSE(model().isrunning) << "twenty moves of 0.1 s from stop 1";
    EXPECT_FLOAT_EQ(pointer(), 180);

    tap("skip");
    tap("start");
    EXPECT_THAT(requests(), ElementsAre("m_shield_act_dial_do_tos"));
    // 120 is the smallest multiple and stands on stop 1, at 0 degrees.
    deliver<m_shield_act_dial_do_toc>("multiple: 120");
    EXPECT_FLOAT_EQ(pointer(), 0) << "set at once";
    EXPECT_FALSE(model().isrunning);
}

// Three ways a press ends without a turn: the server refuses, the multiple is not on the dial, and
// no draw is left. The first two must clear isrunning, or the next press would be turned away.
TEST_F(LongdunAct, AFailedOrUnknownDrawFreesTheDialAndSpentDrawsSendNothing) {
    openDial();
    tap("start");
    deliver<m_shield_act_dial_do_toc>("err_code: 4");
    EXPECT_FALSE(model().isrunning);
    EXPECT_THAT(toasts(), Contains(testing::HasSubstr("钻石")));

    // The animation is switched on here, so the unknown multiple has to end the draw without a
    // turn and leave the pointer where it stood.
    tap("skip");
    tap("start");
    deliver<m_shield_act_dial_do_toc>("multiple: 777");
    EXPECT_FALSE(model().isrunning) << "a multiple off the dial shows at once";
    EXPECT_FLOAT_EQ(pointer(), 0);

    requests();
    // 3 draws of 3 are used: the press gives a toast and no request.
    deliver<m_shield_act_dial_info_toc>("total_num: 3 cur_num: 3 diff_pay: 0");
    tap("start");
    EXPECT_THAT(requests(), IsEmpty());
    EXPECT_THAT(toasts(), Contains("抽奖次数已用完"));
    EXPECT_TRUE(shows("已达到最高次数"));
}

// Measures the layout from the dial's picture: its centre is taken as the pivot and half its width
// as the radius.
TEST_F(LongdunAct, EveryMultipleStandsWhollyOnTheDialOnOneRingAroundThePointersPivot) {
    openDial();
    const Rect dial = pictureBox(*panel(), "#longdunact/robg2.png");
    ASSERT_GT(dial.width, 0);
    const Vec2 centre(dial.x + dial.width / 2, dial.y + dial.height / 2);
    const auto distance = [&centre](float x, float y) { return std::hypot(x - centre.x, y - centre.y); };
    std::vector<float> rings;
    for (int stop = 1; stop <= 8; ++stop) {
        Node* label = find("mul" + std::to_string(stop));
        ASSERT_NE(label, nullptr) << stop;
        const Rect box = label->getWorldBox();
        // All four corners are measured, since a label whose middle is on the dial may still reach
        // over the rim.
        for (const float x : {box.x, box.x + box.width})
            for (const float y : {box.y, box.y + box.height})
                EXPECT_LE(distance(x, y), dial.width / 2) << "stop " << stop << " reaches over the dial's rim";
        rings.push_back(distance(box.x + box.width / 2, box.y + box.height / 2));
    }
    // The middles of the labels may differ by less than 2 units in their distance from the centre,
    // which allows for texts of different widths.
    const auto [nearest, farthest] = std::ranges::minmax(rings);
    EXPECT_LT(farthest - nearest, 2) << "the multiples stand off their stops";
}

// Tenths are cut and not rounded: 125 gives "1.2".
TEST_F(LongdunAct, MultiplesShowTheirTenthsOnly) {
    for (const auto& [hundredths, shown] :
         std::vector<std::pair<int64_t, std::string>>{{150, "1.5"}, {1000, "10.0"}, {125, "1.2"}, {0, "0.0"}})
        EXPECT_EQ(longdun::multipleText(hundredths), shown);
}

// The draw is left unanswered, so no reply can clear isrunning; the panel has to do it in onExit()
// when the icon goes off.
TEST_F(LongdunAct, ThePanelClosesWhenTheEventEndsAndFreesTheDial) {
    openDial();
    tap("start");
    deliver<m_icon_switch_toc>(fmt::format("icon_id: {} op_type: 2", int64_t{ActIconConstant::ICON_SHENDUNACT}));
    advance(1.5);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_FALSE(model().isrunning);
}

/// A new role on the opening day of a new server.
class LongdunActOnANewServer : public WorldTest {
protected:
    void SetUp() override {
        startWorld({.openingDay = 1});
        enterWorld({.veteran = false});
    }
    // Refreshes the model from the server; settle() lets both replies come in before a test reads
    // them.
    static void ask() {
        send::m_shield_act_list_tos();
        send::m_shield_act_login_info_tos();
        settle();
    }
    // The game master's command returns an empty string on success. Asking again afterwards
    // matters, since loginStates() and loginMenu() read the model and not the server.
    void moveTo(int serverDay) {
        ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "day " + std::to_string(serverDay)), "");
        settle();
        ask();
    }
    static std::vector<int32_t> loginStates() {
        std::vector<int32_t> states;
        for (const auto& row : LongdunActModel::getInstance().getLoginInfo()) states.push_back(row.state());
        return states;
    }
    // Needs an ask() before it, as the record is dereferenced unchecked. The reference holds until
    // the next menu reply replaces the list.
    static const moxproto::p_shield_act_menu& loginMenu() {
        return *LongdunActModel::getInstance().getMenuInfo(SHIELD_MENU_LOGIN);
    }
};

// Days 2 and 3 begin without a request from the client in between, and still all three days are
// claimable at the first ask().
TEST_F(LongdunActOnANewServer, ADayCountsWhenItBeginsWhileTheRolePlaysThoughThePanelStaysShut) {
    for (const int day : {2, 3})
        ASSERT_EQ(domain<devserver::GameMaster>().run(player(), "day " + std::to_string(day)), "");
    ask();
    EXPECT_THAT(loginStates(), ElementsAre(CLAIM_CLAIMABLE, CLAIM_CLAIMABLE, CLAIM_CLAIMABLE, CLAIM_UNMET, CLAIM_UNMET,
                                           CLAIM_UNMET, CLAIM_UNMET));
}

TEST_F(LongdunActOnANewServer, TheEventRunsInWeeksFromTheOpeningAndItsLoginRowsCountTheDaysTheRoleCameIn) {
    ask();
    const int64_t opening = server().calendar().openedTime();
    EXPECT_EQ(loginMenu().start_time(), opening) << "the event does not begin before the server opened";
    // The end is inclusive: seven days of seconds less one.
    EXPECT_EQ(loginMenu().end_time(), opening + 7 * SECONDS_PER_DAY - 1);
    EXPECT_THAT(loginStates(), ElementsAre(CLAIM_CLAIMABLE, CLAIM_UNMET, CLAIM_UNMET, CLAIM_UNMET, CLAIM_UNMET,
                                           CLAIM_UNMET, CLAIM_UNMET));
    // Claiming day 2 turns the second row, at index 1, to claimed. The event's start stays put, as
    // day 2 lies in the same week.
    moveTo(2);
    send::m_shield_act_login_fetch_tos(2);
    settle();
    EXPECT_EQ(loginStates().at(1), CLAIM_CLAIMED);
    EXPECT_EQ(loginMenu().start_time(), opening) << "the same week";

    // The eighth day begins the next week, whose login rows wait to be claimed again.
    moveTo(8);
    // Day 8 is seven days after the opening, so the start moves by exactly one week. The row
    // claimed last week is unmet again, and day 1 of the new week is claimable at once.
    EXPECT_EQ(loginMenu().start_time(), opening + 7 * SECONDS_PER_DAY);
    EXPECT_THAT(loginStates(), ElementsAre(CLAIM_CLAIMABLE, CLAIM_UNMET, CLAIM_UNMET, CLAIM_UNMET, CLAIM_UNMET,
                                           CLAIM_UNMET, CLAIM_UNMET));
}

}  // namespace

}  // namespace longdunActTest
