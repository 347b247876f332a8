/*
 * Checks how the instance, boss and cross-server lists pick rows by kind, sort them by key and
 * settle which row owns a shared key. Nearly all tests substitute a table whose rows are out of
 * order, so a list that merely kept the file order would fail. Several also confirm that a row
 * left out of one list can still be reached through another.
 */
#include <gtest/gtest.h>

#include "config/derived/Bosses.h"
#include "config/derived/CrossServer.h"
#include "config/derived/Instances.h"
#include "support/ColumnOf.h"

namespace instanceTablesTest {

namespace {

using namespace gameconfig;
using Ids = std::vector<int64_t>;

TEST(InstanceTables, InstancesAreListedByKind) {
    config::substitute(everyDayFBVO, "mapId,copyType\n9,5\n8,15\n7,1\n6,5\n5,7\n4,3\n3,10\n2,12\n");
    const auto mapId = &everyDayFBVORow::mapId;
    EXPECT_EQ(columnOf(everyDayFBVO2(), mapId), Ids{7});
    EXPECT_EQ(columnOf(godStoneFBVO(), mapId), Ids{4});
    // The file has map 9 before map 6, so the rising order comes from the key.
    EXPECT_EQ(columnOf(personalFBVO(), mapId), (Ids{6, 9}));
    // Three copyTypes, 15, 7 and 10, share this list. Map 2, of copyType 12, is in none of the
    // four lists but still counts among the 8 rows below.
    EXPECT_EQ(columnOf(cailiaoFBVO(), mapId), (Ids{8, 5, 3}));
    EXPECT_EQ(allEveryDayFBVO().size(), 8u);
}

TEST(InstanceTables, AnUnlistedMapKeepsItsRowButStaysOutOfItsGroup) {
    config::substitute(dabaoFbVO, "mapId,npcActionType,type\n30,1002,99\n20,1002,100\n10,1002,99\n40,223,100\n");
    // Map 20 shares npcActionType 1002 but has type 100, which keeps it out of the group; the
    // lookup by map still finds it.
    EXPECT_EQ(columnOf(dabaoFbVO3()[1002], &dabaoFbVORow::mapId), (Ids{10, 30}));
    EXPECT_TRUE(dabaoFbVO3().at(223).empty());
    EXPECT_TRUE(dabaoFbVO2().contains(20));
}

TEST(InstanceTables, OnlyTowerLevelsWithASkillAreFoundBySkill) {
    config::substitute(rune_tower, "serial,type,towerlevel,gradeskillid\n1,1,1,0\n2,1,2,95001\n3,2,1,\n");
    // A gradeskillid of 0 and an empty one both mean no entry, leaving one row of three. The
    // lookup by type and towerlevel still holds a row without a skill.
    EXPECT_EQ(runeBySkill().size(), 1u);
    EXPECT_EQ(runeBySkill().at(95001).serial(), 2);
    EXPECT_EQ(rune_tower2()[2].at(1).serial(), 3);
}

TEST(BossTables, FloorsRiseWithTheMapIdAndASharedMapBelongsToTheLaterZone) {
    config::substitute(all_boss_info, "id,group_map,skip\n1,13|11|12,77\n2, ,0\n3,12|14,0\n");
    // Each map is paired with the skip value of its zone, in rising map order. A blank group_map
    // makes no zone entry at all.
    EXPECT_EQ(all_boss_info4()[1], (std::vector<BossMap>{{11, 77}, {12, 77}, {13, 77}}));
    EXPECT_FALSE(all_boss_info4().contains(2));
    // Map 12 stands in zones 1 and 3. It stays in the list of zone 1, but the lookup by map
    // answers with zone 3.
    EXPECT_EQ(all_boss_info2().at(12).id(), 3);
    // The value is the number of maps in the owning zone: 3 for map 11 in zone 1, and 2 for map
    // 12, counted by zone 3.
    EXPECT_EQ(all_boss_info3().at(11), 3);
    EXPECT_EQ(all_boss_info3().at(12), 2);
}

TEST(BossTables, CreationKindsFollowTheirKeysNotTheFile) {
    config::substitute(chuangshiboss_type, "index_id,kind,kind_type\n3,30,1\n2,20,2\n1,10,1\n");
    EXPECT_EQ(columnOf(chuangshiboss_type3()[1], &chuangshiboss_typeRow::kind), (Ids{10, 30}));
}

TEST(BossTables, EveryShippedCreationKindHasASpawnPoint) {
    for (auto kind : chuangshiboss_type()) EXPECT_FALSE(chuangshiboss_monster3()[kind.kind()].empty()) << kind.name();
}

TEST(CrossServerTables, RewardBandsAreGroupedInKeyOrder) {
    config::substitute(cross_familylol_rankreward, "id,rank_type\n3,1\n2,2\n1,1\n");
    EXPECT_EQ(columnOf(corssfamilylolreward1(), &cross_familylol_rankrewardRow::id), (Ids{1, 3}));
    EXPECT_EQ(columnOf(corssfamilylolreward2(), &cross_familylol_rankrewardRow::id), Ids{2});

    config::substitute(cross_yabiao_reward, "id,rank_key\n3,1\n2,2\n1,1\n");
    EXPECT_EQ(columnOf(cross_yabiao_reward2()[1], &cross_yabiao_rewardRow::id), (Ids{1, 3}));
}

TEST(CrossServerTables, TheFourthMaterialHasARateButNoBlessingAndARepeatedOneTakesTheLaterRate) {
    config::substitute(cross_devil_deal,
                       "deal_typeid,type_id1,succ_rate1,type_id2,succ_rate2,type_id3,succ_rate3,type_id4,succ_rate4\n"
                       "100,11,3,11,5,13,7,14,9\n");
    // The row can be looked up by its first three materials, the rate by all four. Material 11
    // appears with rates 3 and 5, and the later 5 remains.
    EXPECT_EQ(cross_devil_deal2().at(13).deal_typeid(), 100);
    EXPECT_FALSE(cross_devil_deal2().contains(14));
    EXPECT_EQ(cross_devil_deal3().at(14).succ_rate, 9);
    EXPECT_EQ(cross_devil_deal3().at(11).succ_rate, 5);
}

}  // namespace

}  // namespace instanceTablesTest
