/*
 * Tests the group buy model and window with hand-written server messages. deliver plays the
 * server's part, frame lets the window catch up, and requests returns what the client has sent
 * since it was last asked, so a bare call to it discards the requests of the steps before. The
 * fixture's open brings up the window with three activities; the tests then feed one page and
 * compare its texts, buttons and requests.
 */
#include <fmt/format.h>

#include "features/recharge/groupBuy/CsGroupBuyModel.h"
#include "game/role/RoleModel.h"
#include "proto/cross_tuangou.pb.h"
#include "runtime/events/Dispatcher.h"
#include "support/EnteredClientTest.h"
#include "ui/basics/RedPoint.h"
#include "ui/controls/Buttons.h"

namespace csGroupBuyTest {

using namespace moxproto;

namespace {

using Model = CsGroupBuyModel;

// The ids stand in the order 3, 1, 2 on purpose: the sale page opens first only if the menu sorts
// them by id.
constexpr const char* ACTIVITIES =
    "act_list { act_id: 3 act_type: 3 act_name: '充值放送' } act_list { act_id: 1 act_type: 1 act_name: '超值团购' } "
    "act_list { act_id: 2 act_type: 2 act_name: '消费有礼' }";

/// A gift of activity 1 with `buyers` players of another server and, if `mine`, the player.
std::string gift(int64_t id, int64_t current, int64_t most, int buyers = 0, bool mine = false) {
    // The head count is given apart from the buyers, so a test can pair 10 of 10 with a buyer list
    // of its choosing. sort is 10 - id, which reverses the order: gift 8 gets 2 and stands before
    // gift 1 with 9.
    std::string list;
    for (int n = 1; n <= buyers; ++n)
        list += fmt::format("buy_list {{ role_id: {} server_name: 'S9' role_name: '客{}' }} ", 1000 + n, n);
    // The role id is read at the time of the call, so the client must already have a role, and
    // hasJoined then finds this entry.
    if (mine) list += fmt::format("buy_list {{ role_id: {} server_name: 'S1' role_name: '我' }} ", myRole().role_id());
    return fmt::format(
        "gift_id: {} act_id: 1 sort: {} price: 680 consume_num: 6 cur_buy_num: {} max_buy_num: {} "
        "show: 'zhekou8' {} reward_list {{ key: 22700101 val: 5 }}",
        id, 10 - id, current, most, list);
}

class CsGroupBuy : public EnteredClientTest {
protected:
    static Model& model() { return Model::getInstance(); }
    void open() {
        openPanel(EventType::OPEN_CROSS_GROUP_BUY_VIEW);
        frame();
        deliver<m_cross_tuangou_activity_info_toc>(ACTIVITIES);
        frame();
    }
    // find returns the node that bears the caption, which may lie inside the button, so the search
    // climbs the parents up to the first UIButton. Null if there is no such text or no button
    // around it.
    static UIButton* button(std::string_view caption) {
        for (Node* node = find(caption); node; node = node->getParent())
            if (auto* found = dynamic_cast<UIButton*>(node)) return found;
        return nullptr;
    }
};

TEST_F(CsGroupBuy, TheRedDotCountsClaimableSpendingAndUnclaimedRecharges) {
    EXPECT_FALSE(model().isNotice());
    struct Case {
        const char* spending;
        const char* recharges;
        bool notice;
    };
    // Spending counts in state 1 alone, not in 0 or 2. Recharges count when num_pay exceeds
    // num_fetch, so 1 against 1 is quiet and 4 against 3 gives the notice.
    for (const auto& [spending, recharges, notice] : {
             Case{"list { num_limit: 500 state: 0 } list { num_limit: 900 state: 2 }", "", false},
             Case{"list { num_limit: 500 state: 1 }", "", true},
             Case{"", "list { price: 30 num_pay: 1 num_fetch: 1 num_limit: 3 }", false},
             Case{"", "list { price: 30 num_pay: 4 num_fetch: 3 num_limit: 3 }", true},
         }) {
        // Both messages go out for each case; the empty one replaces what the case before has left
        // in the model.
        deliver<m_cross_tuangou_xiaofei_info_toc>(spending);
        deliver<m_cross_tuangou_recharge_fangsong_info_toc>(recharges);
        EXPECT_EQ(model().isNotice(), notice) << spending << recharges;
    }
}

TEST_F(CsGroupBuy, AGiftUpdateTouchesOnlyAHeldListAndItsOwnGift) {
    int fired = 0;
    model().act_gift_one_info_change.connect(*this, [&fired] { ++fired; });
    // No list is held for activity 1 yet, so the update has nothing to change and the signal stays
    // silent.
    deliver<m_cross_tuangou_gift_item_info_toc>("gift { " + gift(7, 1, 5) + " }");
    EXPECT_EQ(fired, 0);
    deliver<m_cross_tuangou_gift_info_toc>("act_id: 1 gift_list { " + gift(7, 1, 5) + " }");
    deliver<m_cross_tuangou_gift_item_info_toc>("gift { " + gift(8, 4, 5) + " }");
    EXPECT_EQ(fired, 1);
    // Gift 8 was not in the held list, and its update must not add it.
    ASSERT_EQ(model().getGiftInfo(1)->size(), 1u);
    deliver<m_cross_tuangou_gift_item_info_toc>("gift { " + gift(7, 4, 5) + " }");
    EXPECT_EQ(model().getGiftInfo(1)->front().cur_buy_num(), 4);
    // A new activity list keeps the gifts.
    deliver<m_cross_tuangou_activity_info_toc>("act_list { act_id: 2 act_type: 2 }");
    EXPECT_NE(model().getGiftInfo(1), nullptr);
    EXPECT_EQ(model().getActivityInfo(1), nullptr);
}

TEST_F(CsGroupBuy, TheMenuFollowsTheActivitiesByIdAndTheSaleShowsTheChosenGift) {
    open();
    // Opening the window sends both: the menu asks for the activities, and the sale page that
    // opens first asks for its gifts.
    EXPECT_EQ(requests(), (Texts{"m_cross_tuangou_activity_info_tos", "m_cross_tuangou_gift_info_tos act_id: 1"}));
    EXPECT_TRUE(shows("超值团购"));
    std::string gifts = "act_id: 1";
    // Exactly eight gifts, the most that fit without arrows; the ninth further down brings them
    // out.
    for (int id = 1; id <= 8; ++id) gifts += " gift_list { " + gift(id, 3, 10, 3) + " }";
    deliver<m_cross_tuangou_gift_info_toc>(gifts);
    frame();
    EXPECT_FALSE(find("arrowLeft"));
    // Sorted by `sort`, the first is gift 8.
    EXPECT_EQ(requests(), Texts{"m_cross_tuangou_gift_item_info_tos gift_id: 8"});
    EXPECT_TRUE(shows("团购人数：3/10"));
    EXPECT_TRUE(shows("[S9]客3"));
    tap("参与团购");
    EXPECT_EQ(requests(), Texts{"m_cross_tuangou_gift_buy_tos gift_id: 8"});
    deliver<m_cross_tuangou_gift_buy_toc>();
    EXPECT_THAT(toasts(), testing::Contains("购买成功"));

    // Joined, the button goes and the badges come; a full group shows no button to anyone either.
    deliver<m_cross_tuangou_gift_item_info_toc>("gift { " + gift(8, 4, 10, 3, true) + " }");
    frame();
    EXPECT_FALSE(find("参与团购"));
    EXPECT_TRUE(find("joinedBadge"));
    EXPECT_TRUE(shows("[S1]我"));
    // Ten buyers and none of them the player: the button is missing because the group is full, and
    // the badge because the player is not in it.
    deliver<m_cross_tuangou_gift_item_info_toc>("gift { " + gift(8, 10, 10, 10) + " }");
    frame();
    EXPECT_FALSE(find("参与团购"));
    EXPECT_FALSE(find("joinedBadge"));

    gifts += " gift_list { " + gift(9, 0, 5) + " }";
    deliver<m_cross_tuangou_gift_info_toc>(gifts);
    frame();
    EXPECT_TRUE(find("arrowLeft"));
    EXPECT_TRUE(find("arrowRight"));

    // The same activities again leave the page; a new one rebuilds the menu.
    requests();
    // An unchanged menu must not create the page anew, which would show here as another gift
    // request.
    deliver<m_cross_tuangou_activity_info_toc>(ACTIVITIES);
    frame();
    EXPECT_TRUE(requests().empty());
    tap("消费有礼");
    EXPECT_EQ(requests(), Texts{"m_cross_tuangou_xiaofei_info_tos"});
}

TEST_F(CsGroupBuy, SpendingRowsShowTheirStateInOrder) {
    open();
    tap("消费有礼");
    requests();
    // The rows come as claimed, unmet, claimable, so that the order on the page can only result
    // from sorting.
    deliver<m_cross_tuangou_xiaofei_info_toc>(
        "xiaofei_num: 800 list { num_limit: 300 state: 2 desc: '消费300' } list { num_limit: 2000 state: 0 desc: "
        "'消费2000' } list { num_limit: 500 state: 1 desc: '消费500' reward_list { key: 22700101 val: 1 } }");
    frame();
    const Texts shown = texts();
    // The text has to begin with the piece, not merely contain it; the result is its place among
    // the shown texts.
    const auto at = [&shown](std::string_view piece) {
        return std::ranges::find_if(shown, [piece](const std::string& t) { return t.find(piece) == 0; }) -
               shown.begin();
    };
    EXPECT_LT(at("消费500 (800/500)"), at("消费2000 (800/2000)"));
    EXPECT_LT(at("消费2000"), at("消费300"));
    EXPECT_TRUE(button("已领取")->isGrey());
    // The menu's red dot: on the spending entry, never on the sale's.
    EXPECT_TRUE(ui::hasRedPoint(*button("消费有礼")));
    EXPECT_FALSE(ui::hasRedPoint(*button("超值团购")));
    tap("领取奖励");
    EXPECT_EQ(requests(), Texts{"m_cross_tuangou_xiaofei_fetch_tos num_limit: 500"});
}

TEST_F(CsGroupBuy, RechargeRowsOfferRechargeClaimOrTheStamp) {
    open();
    tap("充值放送");
    requests();
    // One row for each look: 1 fetched of 1 paid under a limit of 3 offers a recharge, 1 of 2 paid
    // offers a claim, and 1 under a limit of 1 is spent.
    deliver<m_cross_tuangou_recharge_fangsong_info_toc>(
        "list { price: 30 num_pay: 1 num_fetch: 1 num_limit: 3 desc: '每充30元' } "
        "list { price: 100 num_pay: 2 num_fetch: 1 num_limit: 2 desc: '每充100元' } "
        "list { price: 500 num_pay: 1 num_fetch: 1 num_limit: 1 desc: '每充500元' }");
    frame();
    EXPECT_TRUE(shows("剩余可领取：2/3"));
    EXPECT_TRUE(shows("剩余可领取：1/2"));
    EXPECT_TRUE(find("前往充值"));
    tap("领取奖励");
    // Price 100 is the one row with a payment not yet fetched, so the single claim button must
    // carry that price.
    EXPECT_EQ(requests(), Texts{"m_cross_tuangou_recharge_fangsong_fetch_tos price: 100"});
    tap("前往充值");
    frame();
    EXPECT_TRUE(requests().empty());
}

}  // namespace

}  // namespace csGroupBuyTest
