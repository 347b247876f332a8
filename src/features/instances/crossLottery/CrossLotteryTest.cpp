/*
 * Drives the lottery through its interface: server messages are delivered as text, buttons are
 * tapped by caption, and the tests check the texts shown, the requests sent and the windows open.
 * They cover the main panel's states, the offer of recharges, the history tabs with their details,
 * and the place of the numbers popup.
 */
#include <fmt/format.h>

#include "engine/Stage.h"
#include "game/role/RoleModel.h"
#include "runtime/screen/PanelManager.h"
#include "support/ActivityDungeonFixture.h"

namespace crossLotteryTest {

using namespace moxproto;
using testing::Contains;

namespace {

using CrossLottery = ActivityDungeons;

TEST_F(CrossLottery, LotteryShowsThePeriodByItsState) {
    // 900 tickets sold against 844 needed must show 0 unsold, not -56. The draw's time lies 5
    // seconds back, so its countdown stands at zero, and 3661 seconds to the end read as 01:01:01.
    openLottery(
        fmt::format("id: 9 item_id: 21000109 item_price: 50 buy_amount: 900 need_amount: 844 status: 2 "
                    "kj_time: {} end_time: {}",
                    now() - 5, now() + 3661));
    EXPECT_EQ(textOf("unsold"), "待售:0");
    EXPECT_EQ(textOf("sold"), "已售:900");
    EXPECT_EQ(textOf("reveal"), "00:00:00");
    EXPECT_EQ(textOf("winner"), "正在揭晓");
    EXPECT_EQ(textOf("next"), "01:01:01");
    EXPECT_TRUE(shows("你还没有参加哦"));
    // A little over one second, so that the countdown has surely ticked once.
    advance(1.1);
    EXPECT_EQ(textOf("next"), "01:01:00");

    deliver<m_cross_lottery_info_toc>(
        fmt::format("id: 9 item_id: 21000109 status: 1 kj_time: {} my_no_list: [30, 4, 17]", now() + 60));
    EXPECT_EQ(textOf("reveal"), "未开奖");
    EXPECT_EQ(textOf("winner"), "尚未开奖");
    EXPECT_FALSE(shows("你还没有参加哦"));
    // The numbers 30, 4 and 17 are drawn in ascending order, and their texts run together as 4,
    // 17, 30.
    EXPECT_EQ(textOf("myNumbers"), "41730");

    deliver<m_cross_lottery_info_toc>(R"(id: 9 status: 3 award_no: 17 award_server: "二区" award_role_name: "甲")");
    EXPECT_EQ(textOf("reveal"), "已开奖");
    EXPECT_EQ(textOf("winner"), "二区-甲");
    EXPECT_EQ(textOf("number"), "17");
}

TEST_F(CrossLottery, ARechargeIsOfferedOnceAndOnlyWhileItsTicketsRemain) {
    openLottery("id: 9 remain_amount: 100");
    tap("我要抽奖");
    struct Case {
        const char* period;
        bool offered[3];
    };
    // The amounts lie on either side of what the recharges need: 4 is one short of 5, and 32 one
    // short of 33. The last case leaves enough tickets for all three but marks the first as used.
    for (const Case& c :
         {Case{"remain_amount: 0", {false, false, false}}, Case{"remain_amount: 4", {true, false, false}},
          Case{"remain_amount: 32", {true, true, false}},
          Case{"remain_amount: 100 has_buy_gold: [600]", {false, true, true}}}) {
        // The window stays open throughout, so this also checks that its buttons follow each new
        // period. The last case leaves the second button enabled for the tap after the loop.
        deliver<m_cross_lottery_info_toc>(c.period);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(isEnabled(fmt::format("recharge{}", i + 1)), c.offered[i]) << c.period;
    }
    std::vector<GoldBuy> asked;
    listen<EventType::REQUEST_GOLD_BUY>(this, [&asked](const GoldBuy& buy) { asked.push_back(buy); });
    tap("充值30元");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].goods_id, 1003);
    EXPECT_TRUE(asked[0].isCross);
    EXPECT_EQ(asked[0].rmb, 30);
}

TEST_F(CrossLottery, LotteryHistoryShowsEachTabAndItsDetails) {
    // Period 6 is on sale and undecided, so of the three past periods below, 6 reads as in
    // progress, 5 has a winner, and 4, with neither winner nor award number, reads as cancelled.
    openLottery("id: 6 status: 1");
    tap("竞夺记录");
    EXPECT_EQ(requests(), (Texts{"m_cross_lottery_history_tos", "m_cross_lottery_my_history_tos"}));
    deliver<m_cross_lottery_history_toc>(R"(history { id: 6 award_item: 21000109 }
        history { id: 5 award_item: 21000109 role_id: 77 server_name: "二区" role_name: "甲" buy_amount: 3 award_no: 12
                  time: 1715745600005 total_sale_num: 40 ssc_no: 88 }
        history { id: 4 award_item: 21000109 time: 1715745600000 })");
    for (const char* text : {"第6期", "正在进行中", "二区(甲)   3份", "2024-5-15   12:00:00.5", "(实际总售:40份)",
                             "(对应时时彩:88期)", "售出分数未达标，取消开奖", "2024-5-15   12:00:00.0"})
        EXPECT_TRUE(shows(text)) << text;
    tap("查看详情");
    EXPECT_EQ(requests(), Texts{"m_cross_lottery_history_ext_tos id: 6"});
    // An empty reply still opens the window, but without cards.
    deliver<m_cross_lottery_history_ext_toc>();
    EXPECT_THAT(panels(), Contains("CrossDuBaoBuyersView"));
    EXPECT_FALSE(shows("参与者:"));
    tap("closeBtn");

    tap("中奖记录");
    EXPECT_TRUE(shows("当前未产生中奖记录"));
    // The player becomes role 77 before the list arrives, because the tab of won periods picks its
    // rows by the role's id at the time of the redraw.
    RoleModel::getInstance().setModel([](p_role_detail& role) { role.mutable_base()->set_role_id(77); });
    deliver<m_cross_lottery_my_history_toc>(R"(list { id: 3 award_item: 21000109 role_id: 77 award_no: 2
                                                       my_no_list: [1, 2, 3, 4] }
        list { id: 2 award_item: 21000109 award_no: 9 my_no_list: [5, 6, 7, 8, 9] })");
    EXPECT_FALSE(shows("当前未产生中奖记录"));
    EXPECT_TRUE(shows("第3期"));
    EXPECT_FALSE(shows("第2期"));
    // Period 3 holds exactly four numbers, which fit on the card, so there is no button for
    // details.
    EXPECT_FALSE(shows("查看详情"));

    tap("参与记录");
    EXPECT_TRUE(shows("1 2 3 4"));
    EXPECT_TRUE(shows("5 6 7 8.."));
    tap("查看详情");
    // Period 3 has no button on this tab either, so the tap reaches that of period 2 and the popup
    // shows all five numbers.
    EXPECT_EQ(texts(*find("numbersPopup")), (Texts{"5", "6", "7", "8", "9"}));
    // A tap in the stage's corner, outside the popup, closes it; the removal is checked a frame
    // later.
    Stage::getInstance().tap({1, 1});
    frame();
    EXPECT_EQ(find("numbersPopup"), nullptr);
}

TEST_F(CrossLottery, TheNumbersPopupLiesWithinTheHistoryWindowAtEitherWidth) {
    // The popup's offset from the window's middle once carried it past the window's right side.
    for (const int width : {1280, 960}) {
        Stage::getInstance().setPixelSize(width, 720);
        openLottery("id: 6 status: 1");
        tap("竞夺记录");
        tap("参与记录");
        deliver<m_cross_lottery_my_history_toc>("list { id: 2 award_item: 21000109 my_no_list: [5, 6, 7, 8, 9] }");
        tap("查看详情");
        const Node* popup = find("numbersPopup");
        const Node* history = PanelManager::getViewByViewName("CrossDuBaoHistoryView");
        ASSERT_TRUE(popup && history) << width;
        EXPECT_TRUE(history->getWorldBox().contains(popup->getWorldBox())) << width;
        // The popup must still lie right of the window's middle, so simply centring it would not
        // pass.
        EXPECT_GT(popup->getWorldBox().center().x, history->getWorldBox().center().x) << width;
        PanelManager::clearView();
        // Empties the record of requests, so the next width starts afresh as the first one did.
        requests();
    }
}

}  // namespace

}  // namespace crossLotteryTest
