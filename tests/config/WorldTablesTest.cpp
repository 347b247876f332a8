/*
 * Gives small texts to the source tables and checks what the derived tables make of them: how rows
 * are grouped and ordered, which are left out, and what is filled in by default. Each test
 * substitutes its tables before it first asks for a derived one, so that the result is built from
 * the text shown. The rows are picked so that a wrong key, order or filter changes the ids
 * compared.
 */
#include <gtest/gtest.h>

#include "config/derived/Combat.h"
#include "config/derived/Items.h"
#include "config/derived/Maps.h"
#include "config/derived/Placements.h"
#include "tables/cfg_map_auto_hit.h"
#include "tables/monsterVO.h"
#include "tables/npcBaseVo.h"

namespace worldTablesTest {

namespace {

using namespace gameconfig;
using Ids = std::vector<int64_t>;

// Takes the accessor as a pointer to a member function, so whole lists of rows can be compared by
// one number each, in order.
template <class Row>
Ids column(const std::vector<Row>& rows, int64_t (Row::*cell)() const) {
    Ids values;
    for (const Row& row : rows) values.push_back((row.*cell)());
    return values;
}

TEST(WorldTables, PlacementsAreFoundByKindMapAndCell) {
    config::substitute(npcBaseVo, "id,isShowInSmallMap\n7,true\n8,false\n");
    config::substitute(monsterVO, "typeid\n7\n");
    // NPCs 7 and 8 share a cell, monster 7 is placed twice on map 10, and monster 99 has no row in
    // monsterVO. The id 7 belongs to an NPC and a monster alike, so the kind must be part of the
    // key.
    config::substitute(elementpos,
                       "sort,type,mapid,id,tx,ty\n"
                       "1,4,10,7,5,6\n2,4,10,8,5,6\n3,5,10,7,1,1\n4,5,10,7,2,2\n5,5,10,99,3,3\n6,5,11,7,3,3\n");
    EXPECT_EQ(elementpos3().at({PLACEMENT_NPC, 10, 7}).sort(), 1);
    // Of the two places of monster 7 on this map the later row answers, sort 4 rather than 3.
    EXPECT_EQ(elementpos3().at({PLACEMENT_MONSTER, 10, 7}).sort(), 4);
    EXPECT_EQ(elementmapkeynpc()[10].at({5, 6}).id(), 8);
    EXPECT_EQ(column(elementmapallnpc()[10], &elementposRow::id), (Ids{7, 8}));
    // NPC 8 is left out because its isShowInSmallMap is false, while the list of all NPCs above
    // keeps it.
    EXPECT_EQ(column(elementmapnpc()[10], &elementposRow::id), Ids{7});
    // Both places of monster 7 are listed, but sort 5 is dropped, as no monster 99 exists.
    EXPECT_EQ(column(elementmapmonster()[10], &elementposRow::sort), (Ids{3, 4}));
    EXPECT_FALSE(elementmapnpc().contains(11));
}

TEST(WorldTables, TheFirstPortalOfASideIsTheGate) {
    // On map 10 the first row with parOrChild 1 is id 2, and the first with another value is id 1.
    // The 0 on map 11 counts as the child side too.
    config::substitute(mapTransferVO, "id,mapId,parOrChild\n1,10,2\n2,10,1\n3,10,1\n4,10,3\n5,11,0\n");
    EXPECT_EQ(transferParMap().at(10).id(), 2);
    EXPECT_EQ(transferChildMap().at(10).id(), 1);
    EXPECT_FALSE(transferParMap().contains(11));
    EXPECT_TRUE(transferChildMap().contains(11));
}

TEST(WorldTables, AMapHasAsManyRoutesAsLoopsAndAtLeastOne) {
    // A loop of 0 still gives one route, and 2 gives one from each pos column. The 99 is cut down
    // to 12 routes, even though that row fills only pos1.
    config::substitute(cfg_map_auto_hit, "mapId,loop,pos1,pos2\n1,0,1#2|3#4,5#6\n2,2,1#2,5#6\n3,99,1#2\n");
    using Routes = std::vector<std::vector<config::GridPoint>>;
    EXPECT_EQ(cfg_map_auto_hit2().at(1).pos_list, (Routes{{{1, 2}, {3, 4}}}));
    EXPECT_EQ(cfg_map_auto_hit2().at(2).pos_list, (Routes{{{1, 2}}, {{5, 6}}}));
    EXPECT_EQ(cfg_map_auto_hit2().at(3).pos_list.size(), 12u);
}

TEST(WorldTables, OnlyBasicSkillsAreInTheClassLists) {
    config::substitute(skillVO, "sid,category,sortid,priority\n100,1,0,0\n101,1,2,1\n309,1,1,2\n310,2,0,0\n");
    // Skill 100 is missing although its category is 1, because its sortid is 0. This list follows
    // sortid, so 309 comes before 101; the next follows priority, which turns them round.
    EXPECT_EQ(column(skillVO2()[1], &skillVORow::sid), (Ids{309, 101}));
    EXPECT_EQ(column(skillVO3()[1], &skillVORow::sid), (Ids{101, 309}));
    EXPECT_FALSE(skillVO2().contains(2));
}

TEST(WorldTables, BuffEffectsTakeDefaultsForWhatIsLeftOff) {
    // Effects are split at | and their fields at #. The first, glow, stops after its fourth field
    // and takes 1, 1, 1 and 4 for the rest; ring gives all of them; bare has just a name and takes
    // every default.
    config::substitute(buffVO, "buff_id,buff_type,eff\n9,1,glow#3#-4#0|ring#0#0#1#2#0#0.5#6|bare\n8,1,\n");
    const std::vector<BuffEffectSpec> expected{{"glow", "glow", 3, -4, false, 1, 1, 1, 4},
                                               {"ring", "ring", 0, 0, true, 2, 0, 0.5, 6},
                                               {"bare", "bare", 0, 0, false, 1, 1, 1, 4}};
    EXPECT_EQ(buff_eff_list()[9], expected);
    // A buff with an empty eff gets no entry at all, rather than an empty list.
    EXPECT_FALSE(buff_eff_list().contains(8));
    EXPECT_EQ(column(buff_type()[1], &buffVORow::buff_id), (Ids{8, 9}));
}

TEST(WorldTables, AClassWithoutRecycleCategoriesHasThoseOfTheFirst) {
    config::substitute(equipRecycleShow, "id,career,openday\n1,1,3\n2,1,0\n3,2,2\n");
    EXPECT_EQ(column(equipRecycleShowFor(2), &equipRecycleShowRow::id), Ids{3});
    // Class 3 has no rows of its own and so gets ids 1 and 2, those of class 1.
    EXPECT_EQ(column(equipRecycleShowFor(3), &equipRecycleShowRow::id), (Ids{1, 2}));
    EXPECT_EQ(maxRecyleLimitDay(), 3);
}

}  // namespace

}  // namespace worldTablesTest
