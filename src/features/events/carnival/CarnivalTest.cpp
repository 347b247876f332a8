/*
 * Tests the carnival window and its model on the client, with the server's side played by messages
 * in protobuf text that `deliver` hands in. The fixture's open() brings the window up on
 * activities written by act(); a test then delivers the answer of the activity it is about and
 * checks the shown texts, the requests sent or the model. The last two tests need no window and
 * work on the model alone.
 */
#include <fmt/format.h>

#include "config/ActIconConstant.h"
#include "engine/Node.h"
#include "features/events/carnival/CarnivalModel.h"
#include "game/items/ShopEvents.h"
#include "proto/hefu_double_pay.pb.h"
#include "proto/main_ui.pb.h"
#include "proto/wonderful.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "support/ClientTest.h"
#include "ui/layout/ScreenRoom.h"

namespace carnivalTest {

using namespace moxproto;

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class Carnival : public ClientTest {
protected:
    static CarnivalModel& model() { return CarnivalModel::getInstance(); }
    // The model takes the carnival to be running while its icon is on, so this begins and ends the
    // event for it.
    void switchIcon(bool on) {
        deliver<m_icon_switch_toc>(
            fmt::format("icon_id: {} op_type: {}", int64_t{ActIconConstant::CARNIVAL_ICON}, on ? 1 : 2));
    }
    /// Opens the window on the activities given as "type:seconds left" records.
    void open(const std::string& acts) {
        openPanel(EventType::OPEN_CLOSE_CARNIVAL_VIEW);
        // The window's own request must be out before its answer is delivered, and the frame gives
        // it the time to open and send it.
        frame();
        EXPECT_THAT(requests(), Contains("m_wonderful_activity_info_tos"));
        deliver<m_wonderful_activity_info_toc>(acts);
        frame();
        // requests() hands out each request once, which the exact comparisons in the tests rely
        // on. What the first page asked for is therefore kept here for the tests that check it.
        shownRequests = requests();
    }
    Texts shownRequests;

    // Writes one open activity that began 100 seconds ago on the game clock. A negative
    // `secondsLeft` gives one whose end has passed though it is still marked open. The space at
    // the end lets records be joined with +.
    static std::string act(int type, int64_t secondsLeft) {
        const int64_t now = gameGlobal().serverTime;
        return fmt::format("list {{ type: {} is_open: true start_time: {} end_time: {} desc: '规则{}' }} ", type,
                           now - 100, now + secondsLeft, type);
    }
};

TEST_F(Carnival, OnlyOpenActivitiesBecomeTabsAndAnEmptyAnswerKeepsThem) {
    open(act(2, 3600) + act(4, 3600) + "list { type: 3 is_open: false }");
    EXPECT_TRUE(shows("每日累充"));
    EXPECT_TRUE(shows("限时抢购"));
    EXPECT_FALSE(shows("每日消费"));
    // The page of the first tab, type 2, is made without a tap and asks for its own data.
    EXPECT_THAT(shownRequests, Contains("m_wonderful_recharge_info_tos"));
    // An answer without activities leaves the model with none open, and updateMenu() then returns
    // before it touches the tabs.
    deliver<m_wonderful_activity_info_toc>("");
    EXPECT_TRUE(shows("每日累充"));
}

TEST_F(Carnival, TheTimeLeftRunsOutToItsEnd) {
    open(act(2, 2));
    EXPECT_EQ(textOf("timeLeft"), "00天00小时00分钟02秒");
    // A little more than the 2 seconds left, so the countdown has surely reached its end.
    advance(2.1);
    EXPECT_EQ(textOf("timeLeft"), "已结束");
    closePanel(EventType::OPEN_CLOSE_CARNIVAL_VIEW);
    frame();
    // Here the end lies 5 seconds back when the page is built, so the text is written directly and
    // no countdown starts.
    open(act(2, -5));
    EXPECT_EQ(textOf("timeLeft"), "已结束");
}

TEST_F(Carnival, RewardRowsAreClaimableFirstAndAClaimMarksTheRow) {
    open(act(2, 3600));
    // State 1 is claimable, 0 is below its mark and 2 is claimed, so the rows should stand as ids
    // 3, 4, 2, 1. Row 4 has state 0 although its mark of 100 is under the 1200 recharged: the
    // order follows the state that was sent, not a comparison of the figures.
    deliver<m_wonderful_recharge_info_toc>(
        "recharge_gold: 1200 list { id: 1 need_gold: 300 state: 2 } list { id: 2 need_gold: 500 state: 0 } "
        "list { id: 3 need_gold: 1000 state: 1 } list { id: 4 need_gold: 100 state: 0 }");
    EXPECT_EQ(textOf("figure"), "1200");
    const Texts shown = texts();
    std::vector<size_t> order;
    for (const char* row :
         {"累计充值1000钻石可领取", "累计充值100钻石可领取", "累计充值500钻石可领取", "累计充值300钻石可领取"})
        order.push_back(std::ranges::find(shown, row) - shown.begin());
    EXPECT_TRUE(std::ranges::is_sorted(order));
    tap("领取奖励");
    // Several rows may bear the caption; the tap reaches the first, which is the claimable one.
    EXPECT_EQ(requests(), Texts{"m_wonderful_recharge_fetch_tos id: 3"});
    deliver<m_wonderful_recharge_fetch_toc>("id: 3");
    // Index 2 is still the record with id 3: the model keeps the server's order, and only the
    // display is sorted.
    EXPECT_EQ(model().getTotalRechargeInfo().list(2).state(), 2);
    // A refused claim, here from the spending list, is told to the player by a toast.
    deliver<m_wonderful_consume_fetch_toc>("error_code: 20 id: 1");
    EXPECT_FALSE(toasts().empty());
}

TEST_F(Carnival, TheSaleBuysThroughTheQuickBuyDialog) {
    open(act(4, 3600));
    deliver<m_wonderful_sell_info_toc>(
        "list { type_id: 22700101 sale_num: 5 price: 3000 total_num: 2 buy_num: 0 } "
        "list { type_id: 22700102 sale_num: 1 price: 2000 total_num: 3 buy_num: 3 } "
        "list { type_id: 21000111 price: 10 total_num: 1 } list { type_id: 40500001 price: 10 total_num: 1 }");
    EXPECT_TRUE(shows("限购：2 / 2"));
    EXPECT_TRUE(shows("限购：0 / 3"));
    std::optional<GoodsBuyOptions> offered;
    // The test listens in the dialog's stead, to get at the options that the card offers.
    listen<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(this, [&](const OpenCloseRequest& request) {
        offered = optionsOf<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(request);
    });
    tap("购买");
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->limitNum, 2);
    EXPECT_EQ(offered->data.price, 3000);
    // Stands for the player confirming two purchases in the dialog.
    offered->buyHandler(2);
    EXPECT_EQ(requests(), Texts{"m_wonderful_sell_buy_tos type_id: 22700101 num: 2"});
    // The reply alone moves the count, without a new info request: 0 bought plus 2 leaves 0 of 2.
    deliver<m_wonderful_sell_buy_toc>("type_id: 22700101 num: 2");
    EXPECT_TRUE(shows("限购：0 / 2"));
}

TEST_F(Carnival, ASaleCardShowsItsIconOnTheCardAboveItsNameAndThePriceAfterTheDiamond) {
    open(act(4, 3600));
    deliver<m_wonderful_sell_info_toc>("list { type_id: 22700102 sale_num: 1 price: 2000 total_num: 3 buy_num: 0 }");
    // Stops the test before the pointers are used below, should a node be missing.
    ASSERT_TRUE(find("icon") && find("name") && find("bg"));
    const Rect icon = find("icon")->getWorldBox(), card = find("bg")->getWorldBox();
    const Rect name = ScreenRoom::drawnBox(*find("name")).value();
    // World coordinates grow upwards, so `icon.y` is the icon's lower edge.
    EXPECT_LE(name.top(), icon.y) << "the name under the icon, not over its frame";
    EXPECT_TRUE(card.contains(icon)) << "the icon on its card, not over the card's edge";
    // "售价：", the diamond, the price.
    EXPECT_EQ(textOf("price"), "2000");
    const float caption = find("售价：")->getWorldBox().right(), diamond = find("gold")->getWorldBox().center().x;
    EXPECT_LT(caption, diamond);
    EXPECT_LT(diamond, find("price")->getWorldBox().x);
}

TEST_F(Carnival, NewsBadgesFollowTheLastPush) {
    deliver<m_wonderful_show_n_toc>("list: 2 list: 3");
    EXPECT_TRUE(model().isNotice());
    EXPECT_TRUE(model().getNInfoByType(3));
    // Each push replaces the whole list, so an empty one clears the badges, unlike an empty
    // activity list, which keeps the tabs.
    deliver<m_wonderful_show_n_toc>("");
    EXPECT_FALSE(model().isNotice());
}

TEST_F(Carnival, DoubleRechargesAreKeptOnlyWhileTheCarnivalRuns) {
    EXPECT_FALSE(model().getDoubleList(6));
    // With the carnival off, getDoubleList() answers from this other event's list.
    deliver<m_hefu_double_pay_info_toc>("double_list { key: 6 }");
    EXPECT_TRUE(model().getDoubleList(6));

    switchIcon(true);
    // The flag tells whether a double is left: 1 granted and 0 used gives true for 6, while 1 of 1
    // used gives false for 30.
    deliver<m_wonderful_double_info_toc>("list { pay: 6 num: 1 use_num: 0 } list { pay: 30 num: 1 use_num: 1 }");
    EXPECT_THAT(model().getDoubleRechargeInfo(),
                ElementsAre(std::pair<const int64_t, bool>(6, true), std::pair<const int64_t, bool>(30, false)));
    switchIcon(false);
    EXPECT_THAT(model().getDoubleRechargeInfo(), IsEmpty());
    // An answer that comes after the end must not bring the doubles back.
    deliver<m_wonderful_double_info_toc>("list { pay: 6 num: 1 }");
    EXPECT_THAT(model().getDoubleRechargeInfo(), IsEmpty());
}

}  // namespace

}  // namespace carnivalTest
