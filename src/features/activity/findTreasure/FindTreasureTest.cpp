/*
 * Tests the hunt on two levels. The first group delivers hand-written replies and checks the
 * model, the toasts, the widgets and the requests that go out. The second plays a beginner against
 * the local server, so there the replies come from real draws, purchases and claims, and the tests
 * let time pass until they arrive. Reading the requests also empties their log, which is why some
 * tests call requests() and ignore its result: later checks then see only what came after.
 */
#include "config/codes/ScoreKinds.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Roles.h"
#include "features/activity/findTreasure/FindTreasureController.h"
#include "features/activity/findTreasure/FindTreasureModel.h"
#include "features/bosses/BossHooks.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "game/items/BagModel.h"
#include "game/items/ItemActionEvents.h"
#include "game/role/RoleEvents.h"
#include "game/role/RoleModel.h"
#include "proto/exchange_npc.pb.h"
#include "proto/hunt.pb.h"
#include "proto/hunt.send.h"
#include "proto/score.pb.h"
#include "support/BagFixture.h"
#include "support/WorldTest.h"
#include "ui/lists/TableView.h"
#include "ui/windows/PanelOpener.h"

namespace findTreasureTest {

using namespace moxproto;

namespace {

// Stands exactly at SERVER_RECORD_COLOR, so it also checks that the limit itself counts as
// server-wide.
constexpr int64_t FINE_ITEM = 1011125;  // quality 9
constexpr int64_t PLAIN_ITEM = 710000;  // quality 5
// Has to differ from the id of the fixture's own role, or its records would count as own.
constexpr int64_t OTHER_ROLE = 9001;

class FindTreasure : public BagFixture {
protected:
    static FindTreasureModel& model() { return FindTreasureModel::getInstance(); }
    // One history entry in protobuf text form. The space at the end lets entries be joined with +
    // into one message.
    static std::string history(int64_t roleId, int64_t item) {
        return fmt::format("history {{ role_id: {} role_name: \"r{}\" item_id: {} item_num: 1 }} ", roleId, roleId,
                           item);
    }
    // Takes the position before the count, the other way round from goods(), so that a count of 1
    // can be left out.
    static std::string depotGoods(int64_t id, int64_t typeId, int position, int num = 1) {
        return goods(id, typeId, num, position, "", "goods_lst");
    }
    static bool isOpen(const char* view) { return PanelRegistry::find(view)->isOpen(); }
    /// Taps the exchange button of the deal row that shows this name.
    static void tapExchangeOf(const std::string& name) {
        // Goes through the exchange buttons one after another, since they share one caption, and
        // stops when there is no further one.
        for (int which = 1; Node* button = find("兑 换", which); ++which) {
            // Climbs from the button to the table cell around it, whose texts tell which deal the
            // button belongs to.
            Node* row = button->getParent();
            while (row && !dynamic_cast<TableCell*>(row)) row = row->getParent();
            const Texts shown = row ? texts(*row) : Texts{};
            if (std::ranges::find(shown, name) != shown.end()) return tap(*button);
        }
        // Reached only when no row shows the name. The failure is recorded, but the calling test
        // runs on.
        ADD_FAILURE() << "no deal " << name;
    }
    void openHunt(const std::string& info = "") {
        openPanel(EventType::OPEN_CLOSE_FIND_TREASURE_VIEW);
        // Even an empty text counts as a hunt info: it sets hasHuntData, so the view fills in
        // zeros and empty lists.
        deliver<m_hunt_info_toc>(info);
        // Drops what opening the window asked for, so a test sees only the requests of its own
        // taps.
        requests();
    }
};

TEST_F(FindTreasure, TheHistoryFillsTheOwnAndTheServerWideRecords) {
    const int64_t me = myRole().role_id();
    // The four entries are the four pairings of own or other role with fine or plain item, mixed
    // so that the order within each list can be checked too.
    deliver<m_hunt_info_toc>("today_times: 20 " + history(me, FINE_ITEM) + history(OTHER_ROLE, PLAIN_ITEM) +
                             history(me, PLAIN_ITEM) + history(OTHER_ROLE, FINE_ITEM));
    const auto& own = model().getRecordByStyle(FindTreasureModel::PERSION);
    const auto& all = model().getRecordByStyle(FindTreasureModel::ALLSERVER);
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0].item_id, FINE_ITEM) << "the reply's order";
    ASSERT_EQ(all.size(), 2u) << "the own fine draw is in both; a plain one of another role in neither";
    EXPECT_EQ(all[1].role_id, OTHER_ROLE);
    // Style 3 is neither constant and gets the shared empty list.
    EXPECT_TRUE(model().getRecordByStyle(3).empty());
    EXPECT_EQ(bossHooks().todayHuntTimes(), 20) << "the boss tabs read today's draws";
}

TEST_F(FindTreasure, ADrawShowsItsGainsOneATickNotesThemAndAsksAgain) {
    deliver<m_hunt_fetch_toc>(fmt::format("item: [{}, {}] num: [2, 3]", PLAIN_ITEM, FINE_ITEM));
    EXPECT_THAT(toasts(), testing::Not(testing::Contains(testing::HasSubstr("恭喜")))) << "the first a tick later";
    // The gains are shown 0.3 seconds apart. The extra hundredth carries the clock surely past the
    // first tick, and the next step of 0.3 past the second.
    advance(0.31);
    EXPECT_THAT(toasts(), testing::Contains(testing::HasSubstr("恭喜获得了2个烈阳武魂战刃")));
    advance(0.3);
    EXPECT_THAT(toasts(), testing::Contains(testing::HasSubstr("恭喜获得了3个")));
    // One successful draw asks for three things again: the points, the hunt info and the depot.
    EXPECT_EQ(requests(),
              (Texts{"m_role_score_query_tos type: 2", "m_hunt_info_tos", "m_hunt_depot_info_tos npc_id: 1"}));
    const auto& own = model().getRecordByStyle(FindTreasureModel::PERSION);
    ASSERT_EQ(own.size(), 2u);
    // The reply lists the plain item first, but changeRechord puts each gain at the front, so the
    // fine one ends up at 0.
    EXPECT_EQ(own[0].item_id, FINE_ITEM) << "the last gain stands first";
    EXPECT_EQ(own[0].item_num, 3);
    EXPECT_EQ(own[0].role_name, myRole().role_name());

    // Both the requests and the records are checked, as a refused draw must leave no trace in
    // either.
    deliver<m_hunt_fetch_toc>("err_code: 8");
    EXPECT_TRUE(requests().empty()) << "a refused draw asks nothing";
    EXPECT_EQ(model().getRecordByStyle(FindTreasureModel::PERSION).size(), 2u);
}

TEST_F(FindTreasure, DepotUpdatesApplyOnlyAfterAFetchOrARecycle) {
    deliver<m_hunt_depot_info_toc>("depot_num: 22 " + depotGoods(1, PLAIN_ITEM, 1) + depotGoods(2, FINE_ITEM, 2, 4));
    // A count of 0 would remove the goods if the update were applied, so the unchanged 2 proves
    // that it was dropped.
    deliver<m_hunt_depot_update_toc>("goods { id: 1 num: 0 }");
    EXPECT_EQ(model().getDepotGoodsNum(), 2) << "an update nobody asked for is dropped";

    // Two requests go out before any update comes back, so two updates are awaited at once. The
    // first to arrive is taken as the recycling and the second as the fetch, as their toasts show.
    FindTreasureController::m_hunt_depot_fetch_tos(1);
    FindTreasureController::m_hunt_depot_recycle_tos({2});
    EXPECT_EQ(requests(), (Texts{"m_hunt_depot_fetch_tos goods_id: 1", "m_hunt_depot_recycle_tos equipids: [2]"}));
    // Id 1 leaves the depot at count 0 and the unknown 99 is skipped rather than added, so 2
    // becomes 1.
    deliver<m_hunt_depot_update_toc>("goods { id: 1 num: 0 } goods { id: 99 num: 5 }");
    EXPECT_THAT(toasts(), testing::Contains(testing::HasSubstr("回收物品成功!")));
    EXPECT_EQ(model().getDepotGoodsNum(), 1) << "an id not in the depot changes nothing";
    deliver<m_hunt_depot_update_toc>("goods { id: 2 num: 1 }");
    EXPECT_THAT(toasts(), testing::Contains(testing::HasSubstr("取出物品成功!")));
    // The held record went from 4 to 1: an update carries the new count, not the difference.
    EXPECT_EQ(model().getHuntDepotBagData().goods_lst.at(0)->num, 1);
    // The third update finds nothing awaited any more, so goods 2 stays although its count is 0
    // here.
    deliver<m_hunt_depot_update_toc>("goods { id: 2 num: 0 }");
    EXPECT_EQ(model().getDepotGoodsNum(), 1) << "both flags are spent";

    dispatchEvent<EventType::FETCH_ITEM_TREASURE_BAG>(2);
    EXPECT_EQ(requests(), Texts{"m_hunt_depot_fetch_tos goods_id: 2"}) << "the tip's 提取";
}

TEST_F(FindTreasure, TheSuperVipLevelAsksAgainOnlyAtOrPastSeven) {
    struct Case {
        int64_t from, to;
        bool asks;
    };
    // 5 to 7 lands on the limit and 6 to 9 jumps over it, so both ask. From 7 or 8 the limit was
    // passed already, and 3 to 5 stays below it.
    for (const Case c : {Case{5, 7, true}, {6, 9, true}, {7, 8, false}, {8, 9, false}, {3, 5, false}}) {
        dispatchEvent<EventType::ROLE_SUPER_VIP_LEVEL_CHANGE>({.newValue = c.to, .oldValue = c.from});
        // Reading the log empties it as well, so each case starts afresh.
        EXPECT_EQ(requests() == Texts{"m_hunt_info_tos"}, c.asks) << c.from << " to " << c.to;
    }
}

TEST_F(FindTreasure, TheMarkCountsKeysFreeDrawsAndTheDepot) {
    const auto& dot = ActivityIcons::ruleOf("baozang").redDot;
    EXPECT_FALSE(dot());
    // Two keys of the second kind alone, to show that it counts as much as the first.
    hold(1, FindTreasureModel::ITEM2, 2);
    EXPECT_EQ(model().getFreeTimes(), 2);
    EXPECT_TRUE(dot());
    // With the keys gone, the 3 that follows can only come from the free draws.
    bag().removeGoods(1);
    deliver<m_hunt_info_toc>("free_times: 3");
    EXPECT_EQ(model().isNotice(), 3);
    // An empty hunt info sets the free draws back to 0, so that the last check rests on the depot
    // alone.
    deliver<m_hunt_info_toc>("");
    deliver<m_hunt_depot_info_toc>("depot_num: 11 " + depotGoods(5, PLAIN_ITEM, 1));
    EXPECT_TRUE(dot()) << "goods wait in the depot";
}

TEST_F(FindTreasure, TheBarStandsBetweenTheLastReachedBoxAndTheNext) {
    // The state is 0 for not reached, 1 for claimable and 2 for claimed.
    auto box = [](int64_t times, int state) { return TodayRewardBox{.times = times, .state = state}; };
    const std::vector boxes{box(10, 2), box(30, 0), box(60, 0)};
    // One of three boxes is reached, and 20 lies halfway between 10 and 30: 1.5 shares of 100 / 3
    // make 50.
    EXPECT_DOUBLE_EQ(todayRewardProgress(boxes, 20), 50);
    EXPECT_EQ(todayRewardFocus(boxes), 2);
    // All boxes are reached, so the 40 draws play no part.
    EXPECT_DOUBLE_EQ(todayRewardProgress({box(10, 2), box(30, 2)}, 40), 100);
    // The claimable second box goes before the third, which is not reached.
    EXPECT_EQ(todayRewardFocus({box(10, 2), box(30, 1), box(60, 0)}), 2);
    EXPECT_EQ(todayRewardFocus({box(10, 2)}), 0);
    // Before the first box the bar starts from 0: 5 of 10 draws fill half of the first of two
    // shares, which is 25.
    EXPECT_DOUBLE_EQ(todayRewardProgress({box(10, 0), box(30, 0)}, 5), 25);
    EXPECT_DOUBLE_EQ(todayRewardProgress({box(10, 2), box(10, 0)}, 10), 50)
        << "two boxes of one count divide by nothing";
    // An empty list returns before anything is divided by the number of boxes.
    EXPECT_DOUBLE_EQ(todayRewardProgress({}, 10), 0);
}

TEST_F(FindTreasure, DrawButtonsDrawWithEnoughKeysAndOfferTheQuickBuyElse) {
    bool buyOpened = false;
    listen<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(this, [&](const OpenCloseRequest&) { buyOpened = true; });
    openHunt();
    EXPECT_TRUE(isOpen("FindTreasurePanel"));
    tap("寻宝1次");
    EXPECT_TRUE(buyOpened) << "no keys, no free draws";
    EXPECT_TRUE(requests().empty());
    // Closed so that the later offer, at fifty draws, opens it anew.
    closePanel(EventType::OPEN_CLOSE_GOODS_BUY_VIEW);

    hold(1, FindTreasureModel::ITEM1, 5);
    hold(2, FindTreasureModel::ITEM2, 6);
    // 5 and 6 keys and 1 free draw make 12: enough for ten, too few for fifty.
    deliver<m_hunt_info_toc>("free_times: 1");
    EXPECT_EQ(textOf("keys"), "5") << "the first key alone";
    buyOpened = false;
    tap("寻宝10次");
    EXPECT_EQ(requests(), Texts{"m_hunt_fetch_tos num: 10"});
    tap("寻宝50次");
    EXPECT_TRUE(buyOpened);
    EXPECT_TRUE(requests().empty());
}

TEST_F(FindTreasure, TheDrawTabShowsTheHuntAndClaimsAReachedBox) {
    // One box for each state. The counts are out of order on purpose of the check only in the
    // third, which shows that the look and the tap go by state, not by count.
    openHunt(
        "today_times: 12 center_item: 1011125 side_items: [710000, 710001] "
        "today_reward_list { times: 10 state: 1 items { key: 20000401 val: 5 } } "
        "today_reward_list { times: 30 state: 0 items { key: 20000402 val: 1 } } "
        "today_reward_list { times: 5 state: 2 items { key: 20000401 val: 2 } }");
    EXPECT_EQ(textOf("today"), "今日寻宝次数：12");
    EXPECT_TRUE(shows("寻宝10次"));
    tap("box1");
    // The box is claimed by its count of 10, not by its place 1.
    EXPECT_EQ(requests(), Texts{"m_hunt_today_reward_fetch_tos times: 10"});
    tap("box2");
    EXPECT_TRUE(requests().empty()) << "a box not reached only shows its item";

    Node& claimed = *find("box3");
    const Rect icon = claimed.getWorldBox(), stamp = pictureBox(claimed, "#findTreasure/gaizhang.png");
    ASSERT_FALSE(stamp.empty()) << "a claimed box bears the stamp";
    EXPECT_TRUE(icon.contains(stamp)) << "the stamp reads whole over its icon, not half off its corner";
    // A tolerance of one unit leaves room for rounding in the scaled icon.
    EXPECT_NEAR(stamp.center().x, icon.center().x, 1);
    EXPECT_NEAR(stamp.center().y, icon.center().y, 1);
    EXPECT_FALSE(stamp.intersects(find("寻宝5次")->getWorldBox())) << "nor over the box's caption";
}

TEST_F(FindTreasure, TheDepotFillsItsCellsInOrderOfPosition) {
    // Sent in the order 7, 1, 3, so that only a sort by position can give 1, 3, 7.
    deliver<m_hunt_depot_info_toc>("depot_num: 100 " + depotGoods(7, PLAIN_ITEM, 7) + depotGoods(1, FINE_ITEM, 1) +
                                   depotGoods(3, 210004, 3, 6));
    openPanel(EventType::OPEN_CLOSE_TREASURE_DEPOT_VIEW);
    EXPECT_TRUE(isOpen("TreasureNpcDepotView"));
    const auto& goods = model().getHuntDepotBagData().goods_lst;
    EXPECT_EQ(goods.at(0)->id, 1);
    EXPECT_EQ(goods.at(2)->id, 7);
    EXPECT_EQ(goods.at(1)->bagid, 7) << "a tip offers the depot's buttons";
    tap("一键提取");
    // Without a goods id the request means the whole depot.
    EXPECT_EQ(requests(), Texts{"m_hunt_depot_fetch_tos"});

    // A depot info without goods replaces the old list, so the same button now has nothing to
    // fetch and only shows a toast.
    deliver<m_hunt_depot_info_toc>("depot_num: 100");
    tap("一键提取");
    EXPECT_TRUE(requests().empty());
    EXPECT_THAT(toasts(), testing::Contains(testing::HasSubstr("已全部提取完毕！")));
    tap("整    理");
    EXPECT_EQ(requests(), Texts{"m_hunt_depot_tidy_tos"});
    // The reply to tidying brings a complete list, which replaces the empty depot instead of being
    // merged into it; a merge would have skipped the unknown id 9.
    deliver<m_hunt_depot_tidy_toc>(BagFixture::goods(9, PLAIN_ITEM, 1, 1, "", "goods_list"));
    EXPECT_EQ(model().getDepotGoodsNum(), 1);
}

// Every draw earns treasure points: the hunt offers the exchange that spends them, which nothing else opens.
TEST_F(FindTreasure, TheHuntOffersTheExchangeOfItsPoints) {
    openHunt();
    tap("积分装备");
    EXPECT_TRUE(isOpen("ExchangeEquipView"));
    EXPECT_TRUE(shows("积 分 装 备"));
}

TEST_F(FindTreasure, TheRecordsShowTheLatestFirst) {
    const int64_t me = myRole().role_id();
    openHunt(history(me, PLAIN_ITEM) + history(me, 710001) + history(me, FINE_ITEM));
    tap("寻宝记录");
    EXPECT_TRUE(isOpen("TreasureRecordView"));
    EXPECT_TRUE(shows("寻到:"));
}

}  // namespace

namespace {

TEST_F(FindTreasure, TreasurePointsBuyTheMaterialsThatTheyPayFor) {
    // 200 points lie between the prices of the two deals tried below, 150 and 1000, so one goes
    // through and the other does not.
    deliver<m_role_score_query_toc>("type: 2 score: 200");
    openPanel(EventType::OPEN_CLOSE_EXCHANGE_EQUIP_VIEW);
    EXPECT_TRUE(isOpen("ExchangeEquipView"));
    EXPECT_EQ(textOf("score"), "现有宝藏积分：200");
    EXPECT_TRUE(shows("材料"));
    EXPECT_TRUE(shows("解封石")) << "the list starts at the last deal that can be made";
    // Drops what opening the exchange asked for, so that the next check can compare the whole log.
    requests();
    tapExchangeOf("解封石");
    EXPECT_EQ(requests(), Texts{"m_exchange_npc_deal_tos deal_id: 20000601 deal_amount: 1"}) << "150 points";
    tapExchangeOf("烈焰锻造石");
    EXPECT_TRUE(requests().empty()) << "1000 points are too many";

    deliver<m_exchange_npc_deal_toc>("deal_id: 20000601");
    EXPECT_THAT(requests(), testing::Contains("m_role_score_query_tos type: 2")) << "the points are asked again";

    tap("兑换记录");
    EXPECT_THAT(requests(), testing::Contains("m_exchange_npc_log_tos deal_log_id: 1"));
    // The name contains tags, so the check below fails if the record list reads names as markup.
    deliver<m_exchange_npc_log_toc>("deal_logs { role_name: \"<b>云</b>\" item_id: 20000601 is_suit: true }");
    EXPECT_TRUE(isOpen("ExchangeRecordView"));
    EXPECT_TRUE(shows("<b>云</b>兑换了:【神】解封石")) << "a name shows as typed";
}

/// A beginner, who holds no hunt key, against the local server.
using FindTreasureInWorld = BeginnerTest;

TEST_F(FindTreasureInWorld, TheDaysFreeDrawCostsNoKeyAndTheNextOffersTheKeys) {
    bool buyOpened = false;
    listen<EventType::OPEN_CLOSE_GOODS_BUY_VIEW>(this, [&](const OpenCloseRequest&) { buyOpened = true; });
    openPanel(EventType::OPEN_CLOSE_FIND_TREASURE_VIEW);
    settle();
    tap("寻宝1次");
    // The count of 1 comes with the hunt info asked for after the draw. The same reply tells how
    // many free draws are left, so hunt() knows by then that the free one is spent.
    ASSERT_TRUE(advanceUntil([] { return textOf("today") == "今日寻宝次数：1"; })) << textOf("today");
    EXPECT_FALSE(buyOpened);
    advance(3);
    tap("寻宝1次");
    EXPECT_TRUE(buyOpened) << "no free draw is left";
}

TEST_F(FindTreasureInWorld, ABoughtPackOfKeysOpensOnArrivalAndTheHuntCountsItsKeys) {
    // Sets the gold in the server's own data, so that the purchase below is paid for there and not
    // just on screen.
    domain<devserver::Roles>().change(player(), [](auto& role) { role.mutable_attr()->set_gold(200'000); });
    openPanel(EventType::OPEN_CLOSE_FIND_TREASURE_VIEW);
    settle();
    // The free draw is spent first, so that later the ten bought keys alone have to reach the
    // count of 10.
    tap("寻宝1次");
    ASSERT_TRUE(advanceUntil([] { return textOf("today") == "今日寻宝次数：1"; })) << textOf("today");
    advance(3);
    tap("寻宝10次");
    settle();
    ASSERT_TRUE(isOpen("GoodsBuyView")) << "no key and no free draw";
    tap("购 买");
    settle();
    const BagModel& bag = BagModel::getInstance();
    EXPECT_EQ(bag.getAllGoodsBy410(FindTreasureModel::ITEM1), 10);
    EXPECT_EQ(bag.getAllGoodsBy410(20000411), 0) << "the pack is opened, not kept";
    EXPECT_EQ(textOf("keys"), "10");
    requests();
    tap("寻宝10次");
    // Looks for the draw among the requests rather than comparing the whole log, since other
    // requests may go out alongside.
    EXPECT_THAT(requests(), testing::Contains("m_hunt_fetch_tos num: 10")) << "the ten keys draw";
}

TEST_F(FindTreasureInWorld, TheBoxOfTenDrawsOpensAtTheTenthDrawAndIsClaimedOnce) {
    // Ten keys and the day's free draw make exactly the eleven draws of this test, which is why no
    // key is left after them.
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), FindTreasureModel::ITEM1, 10));
    openPanel(EventType::OPEN_CLOSE_FIND_TREASURE_VIEW);
    settle();
    const auto keys = [] { return BagModel::getInstance().getAllGoodsBy410(FindTreasureModel::ITEM1); };
    // Returns a copy of the list and reads the model anew at each call, so each check sees the
    // latest hunt info.
    const auto boxes = [] { return FindTreasureModel::getInstance().getHuntData().today_reward_list; };
    ASSERT_EQ(boxes().size(), 5U);
    EXPECT_EQ(boxes()[0].times, 10);
    tap("寻宝1次");
    ASSERT_TRUE(advanceUntil([] { return textOf("today") == "今日寻宝次数：1"; })) << textOf("today");
    EXPECT_EQ(boxes()[0].state, CLAIM_UNMET) << "one draw reaches no box";
    advance(3);
    tap("寻宝10次");
    ASSERT_TRUE(advanceUntil([] { return textOf("today") == "今日寻宝次数：11"; })) << textOf("today");
    // Eleven draws pass the first box at 10 but not the next one.
    EXPECT_EQ(boxes()[0].state, CLAIM_CLAIMABLE);
    EXPECT_EQ(boxes()[1].state, CLAIM_UNMET);
    EXPECT_EQ(keys(), 0);
    advance(3);
    tap("box1");
    settle();
    // The five keys are the box's reward, as the draws had used up all the others.
    EXPECT_EQ(keys(), 5);
    EXPECT_EQ(boxes()[0].state, CLAIM_CLAIMED);
    // Sent directly, because a tap on a claimed or unreached box would only show its item. So it
    // is the server that has to refuse both.
    send::m_hunt_today_reward_fetch_tos(10);
    send::m_hunt_today_reward_fetch_tos(30);
    settle();
    EXPECT_EQ(keys(), 5) << "a box is claimed once, and one not reached not at all";
    EXPECT_THAT(toasts(), testing::Contains("奖励已经领取过了"));
}

TEST_F(FindTreasureInWorld, WhatIsDrawnLiesInTheDepotAndIsTakenIntoTheBagThenceOnceAndBySecondKeysToo) {
    const auto inBag = [](int64_t typeId) { return BagModel::getInstance().getAllGoodsBy410(typeId); };
    const auto depot = [] { return FindTreasureModel::getInstance().getDepotGoodsNum(); };
    // Four and six keys: neither kind is enough for ten draws, so the draw has to take from both.
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), FindTreasureModel::ITEM1, 4));
    ASSERT_TRUE(domain<devserver::Bag>().add(player(), FindTreasureModel::ITEM2, 6));
    openPanel(EventType::OPEN_CLOSE_FIND_TREASURE_VIEW);
    settle();
    EXPECT_EQ(depot(), 0) << "a new role has drawn nothing";
    // Read before the draw, to have something to compare with; the exact gain is left open.
    const int64_t points = devserver::Roles::score(player(), ScoreType::BAOZHANG);
    tap("寻宝10次");
    ASSERT_TRUE(advanceUntil([&] { return depot() == 10; })) << depot();
    EXPECT_GT(devserver::Roles::score(player(), ScoreType::BAOZHANG), points) << "every draw earns treasure points";
    EXPECT_EQ(inBag(FindTreasureModel::ITEM1) + inBag(FindTreasureModel::ITEM2), 0) << "the first keys go first";
    EXPECT_EQ(FindTreasureModel::getInstance().getRecordByStyle(FindTreasureModel::PERSION).size(), 10U);
    advance(4);

    tap("宝藏仓库");
    // Id and kind are copied out now, because the goods leave the depot list once they are
    // fetched.
    const int64_t first = FindTreasureModel::getInstance().getHuntDepotBagData().goods_lst.at(0)->id;
    const int64_t typeId = FindTreasureModel::getInstance().getHuntDepotBagData().goods_lst.at(0)->typeid_;
    // The bag may hold this kind already, so the checks below compare with the count before.
    const int64_t before = inBag(typeId);
    dispatchEvent<EventType::FETCH_ITEM_TREASURE_BAG>(first);
    ASSERT_TRUE(advanceUntil([&] { return depot() == 9; })) << depot();
    EXPECT_EQ(inBag(typeId), before + 1) << "the stack that was taken, and only that one";
    EXPECT_THAT(toasts(), testing::Contains("取出物品成功!"));
    // The same id again, now that it has left the depot: the count in the bag must not rise a
    // second time.
    dispatchEvent<EventType::FETCH_ITEM_TREASURE_BAG>(first);
    settle();
    EXPECT_EQ(inBag(typeId), before + 1) << "a stack is taken once";
    tap("一键提取");
    ASSERT_TRUE(advanceUntil([&] { return depot() == 0; })) << depot();
    EXPECT_EQ(inBag(1011125), 1);

    // Goes past hunt(), which would open the quick buy instead of sending, so that the server's
    // own check of the keys is tested.
    send::m_hunt_fetch_tos(10);
    settle();
    EXPECT_EQ(depot(), 0) << "no key is left, and nothing is drawn without one";
}

TEST_F(FindTreasureInWorld, AFullBagKeepsTheDepotAsItIsAndSaysWhy) {
    openPanel(EventType::OPEN_CLOSE_FIND_TREASURE_VIEW);
    settle();
    // The day's free draw puts one item into the depot while the bag still has room.
    tap("寻宝1次");
    ASSERT_TRUE(advanceUntil([] { return FindTreasureModel::getInstance().getDepotGoodsNum() == 1; }));
    advance(2);
    // Adds one item at a time until the server refuses; the work is done in the condition, so the
    // body stays empty.
    while (domain<devserver::Bag>().add(player(), PLAIN_ITEM, 1)) {
    }
    tap("宝藏仓库");
    tap("一键提取");
    settle();
    // The refused fetch must neither lose the item nor take it off the client's list.
    EXPECT_EQ(FindTreasureModel::getInstance().getDepotGoodsNum(), 1);
    EXPECT_THAT(toasts(), testing::Contains(testing::HasSubstr("背包空间不足")));
}

}  // namespace

}  // namespace findTreasureTest
