/*
 * Drives the bag's automatic reactions through goods messages and simulated time, then looks at
 * what came out: pushes, panels, toasts, sent requests and hook calls. The fixture starts each
 * test with a role of level 100 that wears WORN_SWORD, the measure for comparisons. Since
 * purchases and room-making hang on timers, a test has to advance the clock before their results
 * can be seen.
 */
#include "features/inventory/reactions/BagReactions.h"

#include <gmock/gmock.h>

#include "features/inventory/bag/BagHooks.h"
#include "features/inventory/recycle/RecycleModel.h"
#include "features/mainScreen/MainUIModel.h"
#include "game/items/ItemActionEvents.h"
#include "game/items/WornModel.h"
#include "game/role/RoleModel.h"
#include "game/settings/SettingModel.h"
#include "proto/shop.pb.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "support/BagFixture.h"
#include "tables/equipRecycle.h"
#include "tables/sysVipOpenLevel.h"

namespace bagReactionsTest {

namespace {

using Ids = std::vector<int64_t>;

constexpr int64_t WEAK_SWORD = 1011001, WORN_SWORD = 1011002, GOOD_SWORD = 1011003, REBORN_SWORD = 1011012;
constexpr int64_t MAGE_STAFF = 1012003, POTION = 601002, DRAGON_SWORD = 10010001;

class BagReaction : public BagFixture {
protected:
    void SetUp() override {
        BagFixture::SetUp();
        setRole("level: 100");
        // The worn piece gets id 900, far from the small ids the tests give to goods in the bag.
        WornModel::getInstance().putOn(makeRecord({.id = 900, .typeid_ = WORN_SWORD, .loadposition = 101}));
    }

    // Merges the given attributes into the role, so the level of 100 from SetUp() stays when a
    // test adds silver or a VIP level.
    static void setRole(const std::string& attrs) {
        RoleModel::getInstance().setModel(
            [&](auto& role) { role.mutable_attr()->MergeFrom(parse<moxproto::p_role_attr>(attrs)); });
    }
    static void switchOn(const std::string& key) {
        SettingModel::getInstance().setConfigExtInfo({{.key = key, .val3 = true}});
    }
    // Null when no such push is up. The pointer leads into the model's list, so look it up anew
    // after the bag has changed.
    static const MainUIPush* push(int type) {
        return findIf(MainUIModel::getInstance().getPushList(), [type](const auto& each) { return each.type == type; });
    }
    // Sends all the cells in one message, each cell number doubling as the goods id. The 0.1
    // seconds let the zero-delay room-making run but stay short of the 0.5 seconds of a purchase
    // check.
    void fill(int firstCell, int lastCell, int64_t typeId) {
        std::string list;
        for (int cell = firstCell; cell <= lastCell; ++cell) list += goods(cell, typeId, 1, cell);
        deliver<moxproto::m_goods_update_toc>(list);
        advance(0.1);
    }
};

TEST_F(BagReaction, OnlyWearableBetterEquipmentIsOfferedAndDotted) {
    Ids offered;
    listenPanel(this, EventType::OPEN_CLOSE_QUICK_USE_PANEL, [&](const OpenCloseRequest& request) {
        offered.push_back(optionsOf<EventType::OPEN_CLOSE_QUICK_USE_PANEL>(request)->typeId());
    });
    int cell = 0;
    // None of these four may be offered or light the dot; the final list of offers proves the
    // first part.
    for (const int64_t typeId : {WEAK_SWORD, WORN_SWORD, REBORN_SWORD, MAGE_STAFF}) hold(++cell, typeId);
    EXPECT_FALSE(FuncNotices::get("bag").shown);
    hold(++cell, GOOD_SWORD);
    EXPECT_TRUE(FuncNotices::get("bag").shown);
    // Adds nothing to the offers although the sword is better, because initial goods aren't
    // offered. The GOOD_SWORD in the expected list comes from the hold() above.
    BagReactions::checkAutoTip(makeRecord({.typeid_ = GOOD_SWORD}), {.initial = true});
    // The same staff was passed over in the loop; noCompare lets it through.
    BagReactions::checkAutoTip(makeRecord({.typeid_ = MAGE_STAFF}), {.noCompare = true});
    EXPECT_EQ(offered, (Ids{GOOD_SWORD, MAGE_STAFF}));
}

TEST_F(BagReaction, ANearlyFullBagPushesTheWayToRecycle) {
    // Row 3 is the privilege of remote recycling. Its level of 4 is above the role's, so the push
    // must raise the alert, and the 4 has to turn up in the hint.
    config::substitute(gameconfig::sysVipOpenLevel, "id,vip\n3,4\n5,15\n6,15\n");
    // Rests on a bag of 35 cells: 24 taken leave 11 free, one above the limit, and the 25th piece
    // brings it to 10.
    fill(1, 24, POTION);
    EXPECT_FALSE(push(PUSH_TYPE_BAG_FULL));
    hold(25, POTION);
    ASSERT_TRUE(push(PUSH_TYPE_BAG_FULL));
    push(PUSH_TYPE_BAG_FULL)->callback();
    EXPECT_TRUE(shows("（提升到VIP4可以远程回收装备，无需回城）"));
    EXPECT_FALSE(shows("确定"));

    bool vipOpened = false;
    listenPanel(this, EventType::OPEN_CLOSE_VIP_VIEW, [&](const auto&) { vipOpened = true; });
    tap("提升VIP");
    EXPECT_TRUE(vipOpened);
    // A count of 0 takes the goods out again, which leaves 11 cells free and must clear the push.
    hold(25, POTION, 0);
    EXPECT_FALSE(push(PUSH_TYPE_BAG_FULL));
}

TEST_F(BagReaction, AFullBeadIsPushedWhileAClaimIsLeft) {
    hold(1, ItemId::EXP_BEAD, 1, "bead_acc_exp: 999999999999");
    // A full bead alone isn't enough while no claim is left.
    EXPECT_FALSE(push(PUSH_TYPE_EXP_BEAD));
    bag().setJingYanZhuTime(1);
    ASSERT_TRUE(push(PUSH_TYPE_EXP_BEAD));
    push(PUSH_TYPE_EXP_BEAD)->callback();
    EXPECT_EQ(panels(), Texts{"UseGoodsTips"});
    // The same id comes back without its experience, so the claim remains but no bead is full.
    hold(1, ItemId::EXP_BEAD, 1);
    EXPECT_FALSE(push(PUSH_TYPE_EXP_BEAD));
}

TEST_F(BagReaction, ABeadIsLookedForOnceAListIsInAndAtOnceAfterAChangeOfItsOwn) {
    constexpr std::string_view FULL = "bead_acc_exp: 999999999999";
    bag().setJingYanZhuTime(1);
    deliver<moxproto::m_goods_update_toc>(goods(1, POTION, 1, 1) + goods(2, ItemId::EXP_BEAD, 1, 2, FULL) +
                                          goods(3, POTION, 1, 3));
    EXPECT_TRUE(push(PUSH_TYPE_EXP_BEAD));
    // Emptied by a later record of the same list.
    deliver<moxproto::m_goods_update_toc>(goods(2, ItemId::EXP_BEAD, 1, 2, FULL) + goods(4, POTION, 1, 4) +
                                          goods(2, ItemId::EXP_BEAD, 1, 2));
    EXPECT_FALSE(push(PUSH_TYPE_EXP_BEAD));
    // Filled by a change that comes with no list.
    bag().updateGoods(
        makeRecord({.id = 2, .typeid_ = ItemId::EXP_BEAD, .num = 1, .position = 2, .bead_acc_exp = 999999999999}));
    EXPECT_TRUE(push(PUSH_TYPE_EXP_BEAD));
}

TEST_F(BagReaction, MedicineIsBoughtOnceForABurstAndTheShortageToldOnce) {
    setRole("free_vip_level: 15");
    // The digit is the index of the player's switch, 4 for medicine; 5 further down is the
    // ginseng.
    switchOn("reserved4");
    for (int cell = 1; cell <= 2; ++cell) {
        hold(cell, POTION);
        // Longer than the check delay, so both rounds reach a check of their own and the second
        // must stay silent about the shortage.
        advance(0.6);
    }
    EXPECT_THAT(toasts(), testing::ElementsAre(testing::StartsWith("元宝不足，无法自动购买")));

    setRole("silver: 100000000");
    // fill() moves the clock by just 0.1 seconds, so the next hold() falls into the same wait and
    // the two together may cause one purchase.
    fill(3, 5, POTION);
    hold(6, POTION);
    advance(1);
    const auto bought = sent<moxproto::m_shop_buy_tos>();
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].buy_num(), 500);

    // A pack counts as medicine, so the check that this very change sets off must buy nothing.
    hold(7, ItemId::MEDICINE_PACK);
    advance(1);
    EXPECT_TRUE(sent<moxproto::m_shop_buy_tos>().empty());

    switchOn("reserved5");
    // The ginseng isn't checked on bag changes but on this event, hence the explicit dispatch.
    dispatchEvent<EventType::CHECK_AUTOBUY_MEDICINE>({MedicineCheck::GINSENG});
    advance(1);
    EXPECT_EQ(sent<moxproto::m_shop_buy_tos>().size(), 1u);
}

TEST_F(BagReaction, TheRecycleListKeepsToCountsDaysAndUntouchedPieces) {
    config::substitute(gameconfig::equipRecycle,
                       "typeID,recycle_id,recycle_open_day\n1011001,3,9\n1011002,4,10\n1011003,4,0\n");
    fill(1, 3, WEAK_SWORD);
    hold(4, WORN_SWORD);
    hold(5, GOOD_SWORD);
    hold(6, WEAK_SWORD, 1, "tipin_level: 1");
    hold(7, WEAK_SWORD, 1, "baoshi_list { pos: 1 }");
    auto& recycle = RecycleModel::getInstance();
    recycle.setRecyleNum({{3, 2}});
    recycle.setRecyleNum({{4, 9}});
    EXPECT_EQ(recycle.getRecycleList().size(), 2u);
    // Only the card level changes between the two counts, so the third piece is one that the card
    // lets in; the merged server below then adds a fourth.
    dataGlobal().month_vip_lv = 2;
    EXPECT_EQ(recycle.getRecycleList().size(), 3u);
    gameGlobal().isMerge = true;
    EXPECT_EQ(recycle.getRecycleList().size(), 4u);
}

TEST_F(BagReaction, AFillingBagRecyclesAndComposesOnceAMessage) {
    std::vector<Ids> recycled;
    Ids composed;
    // Stands in for the real sender and records each call, so the number of calls can be checked
    // as well as the ids.
    BagHooks::getInstance().sendEquipsHandler = [&](const Ids& ids) { recycled.push_back(ids); };
    listen<EventType::AUTO_COMPOSE_DO>(this, [&](const AutoCompose& order) { composed.push_back(order.titleType); });
    dataGlobal().month_vip_lv = 2;
    dataGlobal().zhanlingMax = true;
    for (const char* key : {"recyle_isauto", "recyle_id_1", "auto_compose_qinglong"}) switchOn(key);

    hold(1, WEAK_SWORD);
    // These 29 pieces leave 5 cells free, well below the limit of 20. The weak sword must go out
    // once, not 29 times, and composing still lacks its 30th piece.
    fill(2, 30, DRAGON_SWORD);
    EXPECT_EQ(recycled, std::vector<Ids>{{1}});
    EXPECT_EQ(composed, Ids{});
    // Makes 32 dragon swords. Three were added, yet the order to compose may be given only once.
    fill(31, 33, DRAGON_SWORD);
    EXPECT_EQ(composed, Ids{38});
}

}  // namespace

}  // namespace bagReactionsTest
