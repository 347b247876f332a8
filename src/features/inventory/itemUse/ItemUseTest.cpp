/*
 * Checks which request, toast or panel comes of using an item, with the server's messages supplied
 * by the tests. Goods are put in the bag with hold, under a goods id and a count, and used through
 * the event, the controller or a panel's buttons. What would go to the server is then read as
 * text, and a reading empties what it returns, so the order of the checks matters within a test.
 * Tests that need special rows or hooks put their own in place first.
 */
#include "features/inventory/bag/BagHooks.h"
#include "features/inventory/itemUse/ItemUseController.h"
#include "game/role/RoleModel.h"
#include "proto/item.pb.h"
#include "runtime/state/GameGlobal.h"
#include "support/BagFixture.h"

namespace itemUseTest {

namespace {

using namespace moxproto;
using testing::Contains;
constexpr int64_t GEM_BAG = 22700102, DOUBLE_EXP = 20310001, TRIPLE_EXP = 20310002, CHOICE_BOX = 29900001,
                  PAID_BOX = 30000001, CHOICE_TABLE_BOX = 2440023;

class ItemUse : public BagFixture {
protected:
    static ItemUseController& controller() { return ItemUseController::getInstance(); }
    static void use(const GoodsPtr& goods) { dispatchEvent<EventType::REQUEST_USE_GOODS>(goods); }
    // Merges the given fields into the role: a number named here replaces the old one, a field
    // left out keeps its value, and entries of a repeated field such as buffs are added to those
    // present.
    static void editRole(const std::string& fields) {
        RoleModel::getInstance().setModel([&](auto& role) { role.MergeFrom(parse<p_role_detail>(fields)); });
    }
    /// The use requests since the last call, as "id x count".
    Texts uses() {
        Texts found;
        for (const auto& request : sent<m_item_use_tos>())
            found.push_back(fmt::format("{}x{}", request.itemid(), request.usenum()));
        return found;
    }
};

TEST_F(ItemUse, TheRolesStateCanForbidIt) {
    const GoodsPtr goods = hold(1, GEM_BAG, 15);
    controller().setUseGoodsEnabled(false);
    use(goods);
    EXPECT_THAT(toasts(), Contains("当前不允许使用物品"));
    controller().setUseGoodsEnabled(true);
    editRole("base { status: 1 }");
    use(goods);
    EXPECT_THAT(toasts(), Contains("角色已处于死亡状态！"));
    // One reading covers both refusals above: neither the disabled switch nor the dead role let a
    // request out.
    EXPECT_EQ(uses(), Texts{});

    // Status 1 still stands, yet on this map the use goes out; wholeStack makes it all 15 of goods
    // 1.
    gameGlobal().map.mapId = 12005;
    controller().useGoods(goods, {.wholeStack = true});
    EXPECT_EQ(uses(), Texts{"1x15"});
}

TEST_F(ItemUse, TheRowDecidesTheRoute) {
    const std::pair<int64_t, EventType> panelsByType[] = {
        {1340001, EventType::OPEN_CLOSE_SPECIAL_RING_VIEW},
        {20503001, EventType::OPEN_SELECT_FLOWER_TARGET_VIEW},
        {29400001, EventType::OPEN_CLOSE_TREASUREFBMAP_VIEW},
        {ItemId::CLASS_CHANGE_TOKEN, EventType::OPEN_CLOSE_ZHUANZHI_VIEW}};
    for (const auto& [typeId, event] : panelsByType) {
        Owner listener;
        // The flag starts anew for each item, so a panel opened by one cannot count for the next.
        bool opened = false;
        listenPanel(&listener, event, [&](const auto&) { opened = true; });
        use(hold(1, typeId));
        EXPECT_TRUE(opened) << typeId;
    }
    use(hold(1, 8031001));
    EXPECT_THAT(toasts(), Contains("魔印系统暂未开启"));
    // Nothing has read the requests earlier in this test, so this also shows that the four panel
    // items sent none.
    EXPECT_EQ(requests(), Texts{});

    // Things that are worn go out as an equip request, not as a use; each round's reading leaves
    // the queue empty, so exactly one request per item is proved.
    for (const int64_t worn : {1011001, 9651001, 9310001}) {
        use(hold(1, worn));
        EXPECT_EQ(requests(), Texts{"m_equip_load_tos equipid: 1"}) << worn;
    }
}

TEST_F(ItemUse, TheStoneWithTheFewestUsesGoesFirst) {
    const GoodsPtr fresh = hold(1, ItemId::RANDOM_STONE, 1, "current_endurance: 7");
    hold(2, ItemId::RANDOM_STONE, 1, "current_endurance: 3");
    // The stone asked for has 7 uses left, but the request names goods 2, which has 3.
    use(fresh);
    EXPECT_EQ(uses(), Texts{"2x1"});
}

TEST_F(ItemUse, ReplacingABuffAsksFirst) {
    editRole("buffs { buff_id: 1001 buff_type: 101 }");
    use(hold(1, DOUBLE_EXP));
    use(hold(2, TRIPLE_EXP));
    // The first potion goes out without a question although a buff of type 101 runs; the second is
    // held back until the alert is confirmed.
    EXPECT_EQ(uses(), Texts{"1x1"});
    EXPECT_TRUE(shows("是否使用三倍经验药水来覆盖?"));
    tap("confirm");
    EXPECT_EQ(uses(), Texts{"2x1"});
}

TEST_F(ItemUse, AFeastIsEatenWholeAfterAPauseAndSomeItemsUseThemselves) {
    config::substitute(gameconfig::itemVO, "typeid,kind,isAutoUse\n20503021,201,0\n5,201,1\n");
    // Three uses within the pause end as a single request, with the last count: 1x3, not three
    // requests.
    for (int count = 1; count <= 3; ++count) use(hold(1, 20503021, count));
    EXPECT_EQ(uses(), Texts{});
    advance(2.1);
    EXPECT_EQ(uses(), Texts{"1x3"});
    // Holding the item is enough here: its row has isAutoUse 1, so all 4 are used with no call to
    // use.
    hold(2, 5, 4);
    EXPECT_EQ(uses(), Texts{"2x4"});
}

TEST_F(ItemUse, LightFliesWhereTheRowSays) {
    config::substitute(gameconfig::itemVO, "typeid,kind,b1flyTarget\n1,201,150\n2,201,312\n");
    std::pair<int, int> asked;
    BagHooks::getInstance().activityIconPosition = [&](int floor, int weight) {
        asked = {floor, weight};
        return Vec2{900, 600};
    };
    for (const int typeId : {1, 2}) {
        controller().useGoods(hold(typeId, typeId), {.playUseEffect = true});
        // The light is looked for once the server's answer has come; that answer names only the
        // type, while the wish for an effect was given earlier with useGoods.
        deliver<m_item_use_toc>(fmt::format("type_id: {}", typeId));
        EXPECT_EQ(find("ExplosionEffect") != nullptr, typeId == 2);
    }
    // Target 312 reaches the hook as floor 1 and weight 2, its last two digits.
    EXPECT_EQ(asked, std::pair(1, 2));
    advance(0.8);
    EXPECT_TRUE(find("DriftEffect"));
    // 2 seconds after the answer both effects must have removed themselves.
    advance(1.2);
    EXPECT_FALSE(find("DriftEffect") || find("ExplosionEffect"));
}

TEST_F(ItemUse, ANewerCallOutlastsTheEarlierOnesEnd) {
    std::set<int> pushes;
    BagHooks::getInstance().addCallPush = [&](int kind, const auto&) { pushes.insert(kind); };
    BagHooks::getInstance().removeCallPush = [&](int kind) { pushes.erase(kind); };
    // Both calls share one push, kind 13. The first ends after 10 seconds, and if its end removed
    // the push, the set would be empty at 30; only the second call's end, at 60, may clear it.
    for (const int seconds : {10, 60})
        deliver<m_role2_call_toc>(fmt::format("type: 1 timeout: {}", gameGlobal().serverTime + seconds));
    skip(30);
    EXPECT_EQ(pushes, std::set{13});
    skip(31);
    EXPECT_TRUE(pushes.empty());
}

TEST_F(ItemUse, APaidBoxNamesItsPriceAndASplitNeedsAFreeCell) {
    // The count starts at the 4 held, and at 100 diamonds a box the alert names 400.
    openPanel<EventType::OPEN_CLOSE_GOODS_BATCH_USE_VIEW>(hold(1, PAID_BOX, 4));
    tap("使 用");
    EXPECT_TRUE(shows("4个鎏金宝箱需要消耗400钻石才能开启"));
    tap("confirm");
    EXPECT_EQ(uses(), Texts{"1x4"});

    const GoodsPtr stack = hold(2, GEM_BAG, 9);
    openPanel<EventType::OPEN_CLOSE_SPLIT_ITEMS_VIEW>(stack);
    tap("使 用");
    // A split starts at a count of 1, and with goods 1 and 2 held the new pile is sent to position
    // 3.
    EXPECT_EQ(requests(), Texts{"m_goods_divide_tos id: 2 num: 1 bagposition: 3 bagid: 1"});
    EXPECT_EQ(panels(), Texts{});

    // With only two cells the bag has no room for a new pile, so the split is refused with a
    // toast.
    bag().setBagGrid(2);
    dispatchEvent<EventType::REQUEST_SPLIT_GOODS>({stack, 1});
    EXPECT_THAT(toasts(), Contains("背包已满"));
}

TEST_F(ItemUse, ABoxOpensOnlyForAChoice) {
    use(hold(1, CHOICE_BOX, 5));
    tap("领取");
    EXPECT_THAT(toasts(), Contains("请选择领取的奖励"));
    tap("radio", 1);
    // A second choice replaces the first: the request below carries one reward id, along with the
    // 5 boxes that the count starts at.
    tap("radio", 3);
    tap("领取");
    EXPECT_EQ(requests(), Texts{"m_item_use_tos itemid: 1 usenum: 5 effect_ids: [28600001]"});

    // This box yields no choices for the role as it stands, so the panel shows a notice in place
    // of the list.
    use(hold(2, 29900002));
    EXPECT_TRUE(shows("加入阵营后才可显示使用物品"));
}

// A box of the choice table lists its slots in the same panel and sends the choice with its own use.
TEST_F(ItemUse, ABoxOfTheChoiceTableOffersItsSlots) {
    use(hold(1, CHOICE_TABLE_BOX, 2));
    EXPECT_TRUE(shows("奖励选择"));
    EXPECT_TRUE(shows("龙吟法杖"));
    tap("radio", 2);
    tap("领取");
    EXPECT_EQ(requests(), Texts{"m_item_use_tos itemid: 1 usenum: 2 effect_ids: [1012005]"});
}

TEST_F(ItemUse, TheBeadMustBeFullAndHaveAClaimLeft) {
    use(hold(1, ItemId::EXP_BEAD, 1, "bead_acc_exp: 800"));
    tap("免费领取");
    EXPECT_THAT(toasts(), Contains("存储经验未满，不能使用"));
    // The refusal left the dialog open, so it is closed before the next bead is used.
    tap("closeBtn");

    use(hold(1, ItemId::EXP_BEAD, 1, "bead_acc_exp: 1000000"));
    tap("双倍领取");
    EXPECT_THAT(toasts(), Contains("今日使用次数已达到上限"));
    // Until this message arrives no claims are known and the tap is refused; afterwards the same
    // button works, because the number is read again at each tap.
    deliver<m_item_use_limit_info_toc>("cur_use_count: 2 max_use_count: 3");
    tap("双倍领取");
    EXPECT_EQ(requests(), Texts{"m_item_use_tos itemid: 1 usenum: 1 effect_ids: [1]"});
}

TEST_F(ItemUse, MedicineIsDrunkOnceAGapWhileLifeIsLow) {
    editRole("fight { hp: 100 max_hp: 100 mp: 9 max_mp: 9 }");
    hold(1, ItemId::MEDICINE_PACK, 2);
    enterGame();
    // Entering twice must not double the drinking: one second at low life still gives a single use
    // below.
    enterGame();
    advance(1.1);
    EXPECT_EQ(uses(), Texts{});

    // Only hp changes; max_hp stays 100 from the first edit, so life is now at 1 of 100.
    editRole("fight { hp: 1 }");
    advance(1);
    EXPECT_EQ(uses(), Texts{"1x1"});
    hold(2, ItemId::MEDICINE, 6);
    // New medicine does not cut the gap short; when the second has passed, it is drunk in
    // preference to the pack.
    EXPECT_EQ(uses(), Texts{});
    advance(1);
    EXPECT_EQ(uses(), Texts{"2x1"});

    // Life is still low and medicine still held, so it is the map alone that stops the drinking
    // here.
    for (const int64_t mapId : {65001, 300004}) {
        gameGlobal().map.mapId = mapId;
        advance(2);
        EXPECT_EQ(uses(), Texts{});
    }
}

}  // namespace

}  // namespace itemUseTest
