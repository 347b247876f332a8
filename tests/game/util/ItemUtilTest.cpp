/*
 * Checks the helpers that turn table strings and goods records into item lists, names, short
 * amounts and judgements. These are plain tests without a fixture: one that needs global state
 * writes it itself, replacing config tables or setting dataGlobal, RoleModel or WornModel before
 * the call. Nothing here puts that state back, so a new test should set every global it reads.
 */
#include <gtest/gtest.h>

#include "game/items/WornModel.h"
#include "game/role/RoleModel.h"
#include "game/util/Equipment.h"
#include "game/util/Names.h"
#include "game/util/Numbers.h"
#include "game/util/Rewards.h"
#include "runtime/state/DataGlobal.h"
#include "tables/gift.h"

namespace itemUtilTest {

namespace {

using namespace GameUtil;

TEST(ItemUtil, AmountsAreShortenedAndTextsWeighed) {
    const std::pair<int64_t, const char*> cases[] = {
        {9999, "9999"}, {10000, "1万"}, {123456789, "1亿2345万"}, {100005000, "1亿"}};
    // What is left below 万 is dropped from large amounts: 123456789 loses its 6789, and 100005000
    // its 5000.
    for (const auto& [amount, expected] : cases) EXPECT_EQ(expToOther(amount), expected);
    EXPECT_EQ(calStrTotalByte("你好a", true), 3);
    EXPECT_EQ(calStrTotalByte("你好a", false), 7);
    EXPECT_EQ(getServerName("s12_abc"), "abc");
    EXPECT_EQ(getPayRatioStr(), "1RMB=5000钻石");
}

TEST(ItemUtil, RewardCellsAreReadWhateverTheirSeparators) {
    EXPECT_EQ(genItemReward("{1001,2,0};1002,5,1"), (ItemList{{1001, 2, false}, {1002, 5, true}}));
    EXPECT_EQ(genItemReward("3,100|4,50", 2), (ItemList{{3, 100}, {4, 50}}));
    EXPECT_EQ(genItemReward("0"), ItemList{});

    dataGlobal().mySex = 2;
    EXPECT_EQ(parseReward("{0}|{5,10}||2,6,1|clothes,7,8,3"),
              (std::vector<ClassReward>{{0, 5, 10}, {2, 6, 1}, {1, 8, 3, 2}}));
}

TEST(ItemUtil, AGiftHoldsTheColumnsOfClassAndFaction) {
    config::substitute(gameconfig::gift, "giftId,goods,goods10,goods11,goods20,goods21\n1,1|1,2|1,3|1,4|1,5|1\n");
    dataGlobal().myCategory = 2;
    // Class 2 reads column goods11 before the faction is set here, and goods21 once it is 2: the
    // first digit follows the faction, the second is the class less one.
    EXPECT_EQ(getGiftById(1), (ItemList{{1, 1}, {3, 1}}));
    RoleModel::getInstance().setModel([](auto& role) { role.mutable_base()->set_faction_id(2); });
    EXPECT_EQ(getGiftById(1).back(), (config::Item{5, 1}));
    EXPECT_EQ(getGiftByCategory({1, 99}).size(), 2u);
}

TEST(ItemUtil, EquipmentIsNamedAndJudged) {
    EXPECT_EQ(getEquipName("刀", {.type = 921, .ronglian = 1, .is_suit = true, .fursuit_level = 2}),
              "稀有·2阶【神】刀");

    config::substitute(gameconfig::itemVO,
                       "typeid,kind,category_limit,combatPower,magic\n1,101,0,10\n2,101,0,11\n3,101,2,99,1001\n");
    EXPECT_TRUE(isHaveBestEquip(*GoodsModel::create(1)));
    WornModel::getInstance().putOn(makeRecord({.id = 1, .typeid_ = 1, .loadposition = 101}));
    // An equal piece is no better: 10 against 10 fails, while 11 passes below.
    EXPECT_FALSE(isHaveBestEquip(*GoodsModel::create(1)));
    EXPECT_TRUE(isHaveBestEquip(GoodsModel(makeRecord({.typeid_ = 1, .level = 1}))));
    EXPECT_TRUE(isHaveBestEquip(*GoodsModel::create(2)));
    EXPECT_FALSE(isHaveBestEquip(*GoodsModel::create(3)));

    // 1001 × 300 / 10000 is 30.03, rounded up to 31; attack is passed over, as the row has none.
    const SmeltAttr smelted = getSmeltAttr(*GoodsModel::create(3), "attack|magic|daoshu", 300);
    EXPECT_EQ(smelted.key, "magic");
    EXPECT_EQ(smelted.value, 31);
}

}  // namespace

}  // namespace itemUtilTest
