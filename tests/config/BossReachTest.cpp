#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "config/MapGrid.h"
#include "config/WorldConstants.h"
#include "config/derived/Bosses.h"
#include "config/derived/Maps.h"
#include "config/derived/Placements.h"
#include "tables/bossInfo.h"
#include "tables/chuangshiboss_info.h"
#include "tables/chuangshiboss_monster.h"
#include "tables/chuangshiboss_npc.h"
#include "tables/chuangshiboss_type.h"
#include "tables/gold_offer.h"
#include "tables/itemVO.h"
#include "tables/jieri_boss.h"
#include "tables/mapServerVO.h"
#include "tables/monsterVO.h"
#include "tables/npcBaseVo.h"
#include "tables/npcLevelMap.h"
#include "tables/random_boss.h"
#include "tables/svip_map.h"
#include "tables/teamBoss.h"
#include "tables/yueka_boss.h"
#include "tables/zhuansheng_boss.h"
#include "tables/zuanShiBoss.h"

/// Every boss that a boss panel names stands where its row says on the local server, and each row's transfer leads
/// to an NPC on a map that a role can walk to, whose talk offers the boss's map. The server places these bosses from
/// the same tables (`elementpos`), so a boss missing here is a card whose 传送 or 前往 ends on an empty floor.
///
/// Left out, each born by a rule of its own rather than placed: the month-card and rebirth bosses (brought to their
/// instance when the role's run begins), the team bosses (one copy of the boss's map for the room), the advancement
/// bosses (standing in their instance by the day's row), the temple's bosses and the cross-server boss copy's
/// (born in turn on their cell in the activity's window), and the festival bosses (born on their slot's map for the
/// slot's half hour of its server days, its table's times, which no placement can say): of these last only their
/// maps and monsters are held here.
namespace bossReachTest {

namespace {

using namespace gameconfig;

constexpr int64_t WALKED_TO = 1;
/// The NPC function that opens the rebirth temple's floors, each zone that names the NPC as its entrance.
const std::string REBIRTH_TEMPLE_TALK = "DaBaoFB_227";

std::set<int64_t> mapsByPortal() {
    std::set<int64_t> seen{MAIN_CITY_MAP_ID};
    for (std::vector<int64_t> open{MAIN_CITY_MAP_ID}; !open.empty();) {
        const int64_t here = open.back();
        open.pop_back();
        for (auto portal : mapTransferVO2()[here]) {
            if (seen.insert(portal.parChildMapId()).second) open.push_back(portal.parChildMapId());
        }
    }
    return seen;
}

/// The month-card bosses, which the boss table lists for their cards' drops only.
const std::set<int64_t>& prerogativeBosses() {
    static const std::set<int64_t> bosses = [] {
        std::set<int64_t> all;
        for (auto row : yueka_boss()) std::ranges::copy(row.boss_id(), std::inserter(all, all.end()));
        return all;
    }();
    return bosses;
}

bool stands(int64_t mapId, int64_t bossId) {
    return elementpos3().contains({PLACEMENT_MONSTER, mapId, bossId});
}

int64_t mapOf(int64_t bossId) {
    const auto monster = monsterVO().find(bossId);
    return monster ? monster->findMapName() : 0;
}

/// Whether the NPC's talk offers the map: its list of level maps names it, or it is the entrance of the map's zone
/// and its talk opens that zone's floors.
bool offers(int64_t npcId, int64_t mapId) {
    if (const auto levels = npcLevelMap().find(npcId)) {
        const auto maps = levels->map_list();
        if (std::ranges::find(maps, mapId) != maps.end()) return true;
    }
    const auto* zone = all_boss_info2().find(mapId);
    const auto npc = npcBaseVo().find(npcId);
    return zone && npc && zone->skip() == npcId && npc->npcNAIdStr() == REBIRTH_TEMPLE_TALK;
}

/// A role on the main city's paths reaches the NPC and hears of the map.
void expectLeadsTo(int64_t npcId, int64_t mapId) {
    static const std::set<int64_t> reachable = mapsByPortal();
    const auto npc = npcBaseVo().find(npcId);
    ASSERT_TRUE(npc) << "NPC " << npcId;
    EXPECT_TRUE(reachable.contains(npc->mapid())) << npc->name() << " stands on " << npc->mapid();
    EXPECT_TRUE(offers(npcId, mapId)) << npc->name() << " does not offer " << mapId;
}

TEST(BossReach, TheFieldBossesStandOnTheirMapsAndTheirTransfersLeadThere) {
    for (auto row : bossInfo()) {
        if (prerogativeBosses().contains(row.bossId())) continue;
        SCOPED_TRACE(row.bossName());
        const int64_t mapId = mapOf(row.bossId());
        EXPECT_TRUE(stands(mapId, row.bossId())) << mapId;
        if (row.TypeID() == WALKED_TO) {
            // Walked to through the first floor of the boss's zone.
            const auto floors = all_boss_info4()[all_boss_info2().at(mapId).id()];
            ASSERT_FALSE(floors.empty());
            EXPECT_EQ(floors.front().map_id, row.npc_map_id());
        } else {
            expectLeadsTo(row.npc_map_id(), mapId);
        }
        // The outline's 前往 of every row, walked-to ones too, goes to this NPC and opens its talk.
        expectLeadsTo(row.npcId(), mapId);
    }
}

TEST(BossReach, TheBountiesDiamondAndRandomBossesStandOnTheirMaps) {
    for (auto row : gold_offer()) {
        for (const auto& ids : {row.boss_id1(), row.boss_id2(), row.boss_id3(), row.boss_id4()}) {
            if (ids.empty()) continue;
            EXPECT_TRUE(stands(mapOf(ids.front()), ids.front())) << "bounty " << row.id() << " boss " << ids.front();
        }
    }
    for (auto row : zuanShiBoss()) EXPECT_TRUE(stands(row.map_id(), row.bossId())) << "diamond " << row.serialNo();
    for (auto row : random_boss()) {
        for (const int64_t id : row.monsterId()) EXPECT_TRUE(stands(mapOf(id), id)) << "random " << row.id();
    }
    for (auto row : svip_map()) EXPECT_TRUE(stands(row.map_id(), row.typeid_())) << "high-explosive " << row.id();
}

TEST(BossReach, EachFestivalSlotNamesABossAndAMapThatTheServerCanOpen) {
    for (auto row : jieri_boss()) {
        SCOPED_TRACE(row.start_time());
        EXPECT_TRUE(monsterVO().contains(row.boss_id()));
        EXPECT_TRUE(mapServerVO().contains(row.map_id()));
        EXPECT_TRUE(MapGrid::ofMap(row.map_id()));
    }
}

TEST(BossReach, EachCreationGodStandsOnItsSpawnPointsCell) {
    for (auto row : chuangshiboss_monster()) {
        SCOPED_TRACE(row.chuangshiboss_id());
        const auto* placement = elementpos3().find({PLACEMENT_MONSTER, row.map_id(), row.monster_type_id()});
        ASSERT_TRUE(placement) << row.map_id();
        EXPECT_EQ(cellOf(*placement), (Cell{row.pos().x, row.pos().y}));
    }
    for (auto row : chuangshiboss_npc()) {
        const auto npc = npcBaseVo().find(row.npc_id());
        ASSERT_TRUE(npc) << row.id();
        EXPECT_TRUE(mapsByPortal().contains(npc->mapid())) << npc->name();
    }
}

// Each boss card shows the drops of its row: the field and month-card bosses' rows of the boss table, the creation
// gods' kinds and spawn points, the rare bosses', the rebirth, team and high-explosive bosses'.
TEST(BossReach, EveryBossThatABossPanelOffersShowsItsDrops) {
    constexpr int64_t CREATION_KINDS = 1;
    std::vector<std::pair<std::string, std::vector<int64_t>>> cards;
    const auto dropsOf = [](int64_t monster) {
        const auto row = monsterVO().find(monster);
        return row ? std::vector<int64_t>(row->DropShowId()) : std::vector<int64_t>{};
    };
    for (auto row : bossInfo()) cards.emplace_back("field boss " + row.bossName(), row.rewardsId());
    for (auto row : yueka_boss()) {
        for (const int64_t boss : row.boss_id()) {
            const auto* info = bossInfo2().find(boss);
            cards.emplace_back("month-card boss " + std::to_string(boss),
                               info ? info->rewardsId() : std::vector<int64_t>{});
        }
    }
    // A creation god shows the drops of its kind, a rare boss its own.
    std::set<int64_t> rareKinds;
    for (auto row : chuangshiboss_type()) {
        if (row.kind_type() == CREATION_KINDS) {
            cards.emplace_back("creation kind " + row.name(), row.drop_show());
        } else {
            rareKinds.insert(row.kind());
        }
    }
    for (auto row : chuangshiboss_info()) cards.emplace_back("creation spawn " + std::to_string(row.id()), row.show());
    for (auto row : chuangshiboss_monster())
        if (rareKinds.contains(row.kind())) cards.emplace_back("rare boss " + row.monster_name(), row.drop_show());
    for (auto row : zhuansheng_boss()) cards.emplace_back("rebirth boss " + row.grade(), row.drop_show());
    for (auto row : teamBoss()) cards.emplace_back("team boss " + row.fbName(), dropsOf(row.bossid()));
    for (auto row : svip_map()) cards.emplace_back("high-explosive boss " + row.displayName(), row.DropShowId());
    for (const auto& [card, drops] : cards) {
        EXPECT_FALSE(drops.empty()) << card;
        for (const int64_t item : drops) EXPECT_TRUE(itemVO().contains(item)) << card << ": " << item;
    }
}

}  // namespace

}  // namespace bossReachTest
