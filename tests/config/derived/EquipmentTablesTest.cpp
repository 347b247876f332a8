/*
 * Checks the lookups behind forging and equipment lines: recipes, slot reinforcement, enchanting,
 * rinse attributes, level costs and sets. Most tests substitute a few rows, often out of order or
 * with shared keys, and compare the ids that come back. The test of the compose panel's menus
 * instead reads the tables as shipped, so it can fail through a change of data alone.
 */
#include <gtest/gtest.h>

#include "config/derived/EquipmentLines.h"
#include "config/derived/Forge.h"
#include "support/ColumnOf.h"
#include "tables/cfg_equip_shengmo_list.h"

namespace equipmentTablesTest {

namespace {

using namespace gameconfig;
using Ids = std::vector<int64_t>;

TEST(ForgeTables, RecipesFollowTheirKeys) {
    // The rows are out of order on purpose: the lists come back by id, not as they stand in the
    // text. Rows 4 and 1 share the composeId 50, and the lookup by it gives row 4.
    config::substitute(compose, "id,titleType,titleName,composeId\n4,24,乙,50\n1,25,乙,50\n3,24,甲,51\n2,24,甲,52\n");
    EXPECT_EQ(columnOf(compose2()["甲"], &composeRow::id), (Ids{2, 3}));
    EXPECT_EQ(columnOf(compose3(), &composeRow::id), (Ids{1, 2}));
    EXPECT_EQ(compose4()->at(50).id(), 4);
    EXPECT_EQ(columnOf((*compose5())[24], &composeRow::id), (Ids{2, 3, 4}));
}

TEST(ForgeTables, EveryShippedMenuOfTheComposePanelHasARecipeForEveryClass) {
    // The handle is kept for the whole test, since the inner loop walks a list that lives inside
    // what it points to.
    const auto recipes = compose5();
    for (auto tab : composeTab()) {
        for (const int64_t titleType : tab.typelist()) {
            const auto& menus = composeTypeByTitle()[titleType][1];
            EXPECT_FALSE(menus.empty()) << titleType;
            for (auto menu : menus) {
                std::set<int64_t> users;
                for (auto recipe : (*recipes)[titleType]) {
                    if (recipe.kindId() == menu.kindId()) users.insert(recipe.roleType());
                }
                // A recipe with roleType 0 serves every class. Without one, the menu needs recipes
                // for exactly 1, 2 and 3, so a menu with just 1 and 2 fails.
                EXPECT_TRUE(users.contains(0) || users == std::set<int64_t>({1, 2, 3})) << menu.name();
            }
        }
    }
}

TEST(ForgeTables, ASlotRowServesEachOfItsPositionsAndLevelZeroNeedsNoRoleLevel) {
    // The slot 101|102 files one row under both positions, and only 101 goes on to level 2.
    config::substitute(equipSlotReinforce,
                       "id,slot,reinforce_level,need_role_lv\n1,101|102,0,1\n2,101|102,1,5\n3,101,2,9\n");
    EXPECT_EQ(equipSlotReinforceBySlot()[102].at(0).id(), 1);
    EXPECT_EQ(equipSlotReinforceBySlot()[101].at(2).id(), 3);
    EXPECT_FALSE(equipSlotReinforceBySlot()[102].contains(2));
    // The list starts with level 1, so the 1 that level 0 asks for is not in it: index 0 holds the
    // 5 of level 1, and index 1 the 9 of level 2.
    EXPECT_EQ((*equipReinforceList())[101], (Ids{5, 9}));
    EXPECT_EQ((*equipReinforceList())[102], Ids{5});
}

TEST(ForgeTables, EnchantingKeepsTheRowsThatShareAKey) {
    config::substitute(enchant, "type,lv,consume\n123,0,10\n123,1,20\n123,2,0\n124,0,30\n");
    // All three rows of type 123 are kept, the one that consumes 0 included, and type 124 stays
    // apart.
    EXPECT_EQ(enchant2()[123].size(), 3u);
    EXPECT_EQ(enchant2()[123].at(0).consume(), 10);
}

TEST(ForgeTables, RinseAttributesOfOtherClassesAreLeftOut) {
    config::substitute(alchemist_attr, "id,type,category\n0,0,0\n1,0,1\n2,0,2\n3,4,1\n");
    // Of the three rows of type 0 only the one with category 1 stays; categories 0 and 2 are
    // dropped.
    EXPECT_EQ(columnOf(alchemistattr()[0], &alchemist_attrRow::id), Ids{1});
    EXPECT_EQ(columnOf(alchemistattr()[4], &alchemist_attrRow::id), Ids{3});
}

TEST(EquipmentLineTables, APieceCarriesTheCostOfItsNextLevel) {
    // The cost is quoted because it contains commas. The same pieces are found by position and
    // then level, or by type_id alone, and "[ ]" reads as no cost rather than as an error.
    config::substitute(cfg_equip_shengmo_list,
                       "uid,type_id,load_pos,level,upgrade_consume_items\n"
                       "1,71,1601,1,\"[{5,800},{71,1}]\"\n"
                       "2,72,1601,2,[ ]\n");
    EXPECT_EQ(cfg_equip_shengmo_listByPosition()[1601].at(1).item_costs,
              (std::vector<config::Item>{{5, 800}, {71, 1}}));
    EXPECT_EQ(cfg_equip_shengmo_list2().at(72).level, 2);
    EXPECT_TRUE(cfg_equip_shengmo_list2().at(72).item_costs.empty());
}

TEST(EquipmentLineTables, ASetIsFoundByEachOfItsPieces) {
    config::substitute(equipment_buff, "type_id,desc\n11|12,甲\n13,乙\n");
    // Two rows give three entries, because 11|12 files the first set under both of its pieces.
    EXPECT_EQ(equipment_buffByItem().size(), 3u);
    EXPECT_EQ(equipment_buffByItem().at(12).desc(), "甲");
}

}  // namespace

}  // namespace equipmentTablesTest
