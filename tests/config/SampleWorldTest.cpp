/*
 * Walks the game's own tables as a player would and checks that the world they describe hangs
 * together. Nothing is substituted here, so a failure points at table rows, and the messages name
 * the row to look at. Two of the tests rest on one flood fill: over walkable cells to see whether
 * a place can be reached on foot, and over portals to see which maps can be reached from the main
 * city. The main line test then plays the quests in order, carrying level and experience from one
 * to the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "config/MapGrid.h"
#include "config/WorldConstants.h"
#include "config/derived/Maps.h"
#include "config/derived/Placements.h"
#include "tables/activity.h"
#include "tables/everyDayFBInfo.h"
#include "tables/everyDayFBVO.h"
#include "tables/family_killevil.h"
#include "tables/levelVO.h"
#include "tables/mapClientVO.h"
#include "tables/mission.h"
#include "tables/monsterVO.h"
#include "tables/npcBaseVo.h"
#include "tables/teamBoss.h"

namespace sampleWorldTest {

namespace {

using namespace gameconfig;

constexpr int64_t FIRST_QUEST = 80000101;
constexpr int64_t MAIN_LINE = 1;
constexpr int64_t REACH_A_LEVEL = 7;

// The tables give 64-bit numbers while a cell holds int, and braces refuse an implicit narrowing,
// hence the casts.
Cell cellAt(int64_t x, int64_t y) {
    return {static_cast<int>(x), static_cast<int>(y)};
}

/// Everything that can be reached from `start` by steps to what `neighbours` gives.
template <class T, class Neighbours>
std::set<T> flood(T start, Neighbours neighbours) {
    // The start counts as reached without any test, so the result is never empty; Walker relies on
    // that.
    std::set<T> seen{start};
    for (std::vector<T> open{start}; !open.empty();) {
        const T here = open.back();
        open.pop_back();
        for (const T& next : neighbours(here)) {
            // A value is marked when it is queued, not when it is visited, so it is expanded once
            // even if several neighbours lead to it. Without the mark two neighbouring cells would
            // queue each other forever.
            if (seen.insert(next).second) open.push_back(next);
        }
    }
    return seen;
}

/// Tells whether a role that arrives on a map can walk to a cell of it.
class Walker {
public:
    // Both the map's row and its grid must exist: the grid pointer is dereferenced unchecked.
    bool reaches(int64_t mapId, Cell target) {
        const auto map = mapClientVO().at(mapId);
        const MapGrid& grid = *MapGrid::ofMap(mapId);
        const Cell arrival = cellAt(map.liveMapX(), map.liveMapY());
        // Keyed by grid and arrival cell, not by map id, so maps that share both also share one
        // fill. The reference stays valid while the set is filled in below, since a std::map does
        // not move its entries.
        auto& cells = reached_[{&grid, arrival}];
        // An empty set means either not filled yet or an arrival that is blocked. In the second
        // case it stays empty, so no target is reached, not even the arrival itself.
        if (cells.empty() && grid.isWalkable(arrival)) {
            cells = flood(arrival, [&](Cell at) {
                std::vector<Cell> steps{{at.x + 1, at.y}, {at.x - 1, at.y}, {at.x, at.y + 1}, {at.x, at.y - 1}};
                // Steps go in four directions, never diagonally. The fill ends only if cells
                // beyond the edge of the grid count as not walkable, since nothing else here
                // bounds the coordinates.
                std::erase_if(steps, [&](Cell step) { return !grid.isWalkable(step); });
                return steps;
            });
        }
        return cells.contains(target);
    }

private:
    std::map<std::pair<const MapGrid*, Cell>, std::set<Cell>> reached_;
};

TEST(SampleWorld, EverythingStandsWhereARoleCanWalk) {
    Walker walker;
    for (auto map : mapClientVO()) {
        // The target is the arrival cell itself, so this comes down to that cell being walkable.
        EXPECT_TRUE(walker.reaches(map.mapId(), cellAt(map.liveMapX(), map.liveMapY()))) << "map " << map.mapId();
    }
    for (auto row : elementpos()) {
        EXPECT_TRUE(walker.reaches(row.mapid(), cellOf(row))) << "placement " << row.sort();
        // Any type other than PLACEMENT_NPC is looked up among the monsters, so a new kind of
        // placement would need its own branch here.
        EXPECT_TRUE(row.type() == PLACEMENT_NPC ? npcBaseVo().contains(row.id()) : monsterVO().contains(row.id()))
            << "placement " << row.sort();
    }
    for (auto npc : npcBaseVo()) {
        // An NPC's position is written twice, in its own row and in its placement, and the two
        // must agree. A missing placement fails as well.
        const auto* placement = elementpos3().find({PLACEMENT_NPC, npc.mapid(), npc.id()});
        EXPECT_TRUE(placement && cellOf(*placement) == cellAt(npc.xpos(), npc.ypos())) << "NPC " << npc.id();
    }
    for (auto portal : mapTransferVO()) {
        const Cell cell = cellAt(portal.mapX(), portal.mapY());
        EXPECT_TRUE(walker.reaches(portal.mapId(), cell)) << "portal " << portal.id();
        // A portal needs a matching exit listed for its own map: on the same cell, leading to the
        // same map, and landing where a role can walk from that map's arrival cell.
        EXPECT_TRUE(std::ranges::any_of(mapTransferByMap()[portal.mapId()],
                                        [&](auto exit) {
                                            return cellAt(exit.childMapX(), exit.childMapY()) == cell &&
                                                   exit.childMapId() == portal.parChildMapId() &&
                                                   walker.reaches(exit.childMapId(),
                                                                  cellAt(exit.tar_tx(), exit.tar_ty()));
                                        }))
            << "exit of portal " << portal.id();
    }
}

/// A player reads a map's name in its corner and an NPC's name over its head: the place where a feature is played
/// and the NPC its activity leads to carry that feature's name, and no daily instance is played on another's map.
TEST(SampleWorld, EachFeaturesMapAndNpcCarryItsOwnName) {
    std::set<int64_t> dailyInstanceMaps;
    for (auto row : everyDayFBInfo()) dailyInstanceMaps.insert(row.mapid());
    for (auto row : everyDayFBVO()) dailyInstanceMaps.insert(row.mapId());
    const auto nameOfMap = [](int64_t mapId) {
        const auto map = mapClientVO().find(mapId);
        // A missing map becomes a text with its id, so the comparison fails with a readable
        // message instead of throwing and ending the test.
        return map ? map->mapName() : "no map " + std::to_string(mapId);
    };

    std::set<int64_t> teamBossMaps;
    for (auto boss : teamBoss()) {
        SCOPED_TRACE(boss.fbName());
        EXPECT_EQ(nameOfMap(boss.mapId()), boss.fbName());
        // The insert reports false if an earlier boss already took this map.
        EXPECT_TRUE(teamBossMaps.insert(boss.mapId()).second) << "a map of its own";
        EXPECT_FALSE(dailyInstanceMaps.contains(boss.mapId())) << "no daily instance's map";
    }
    for (auto band : family_killevil()) {
        EXPECT_EQ(nameOfMap(band.map_id2()), "帮派诛魔") << band.grade_min();
        EXPECT_FALSE(dailyInstanceMaps.contains(band.map_id2()) || teamBossMaps.contains(band.map_id2()));
    }

    constexpr std::string_view ADVANCE_BOSS_FUNCTION = "286";
    for (auto activity : activity()) {
        const auto npc = npcBaseVo().find(activity.npcId());
        if (!npc) continue;
        SCOPED_TRACE(activity.actName());
        // That panel tells of the contest its own NPC runs; it would mislead over another activity's NPC.
        EXPECT_NE(npc->npcNAIdStr(), ADVANCE_BOSS_FUNCTION) << npc->name();
        if (activity.actName() == "魔兽入侵") EXPECT_THAT(npc->name(), testing::HasSubstr("魔兽入侵"));
    }
}

TEST(SampleWorld, TheMainLineCanBeWalkedAndItsRewardsMeetItsLevels) {
    // The maps that can be reached through portals, however many it takes, with the main city
    // itself included.
    const auto maps = flood(MAIN_CITY_MAP_ID, [](int64_t mapId) {
        std::vector<int64_t> targets;
        for (auto portal : mapTransferVO2()[mapId]) targets.push_back(portal.parChildMapId());
        return targets;
    });
    // Each quest is filed under the id of the one before it, which currenttaskid holds, so looking
    // up a finished quest's id gives the next. Two quests after the same one are a fork, and the
    // first of them is kept.
    std::map<int64_t, missionRow> following;
    for (auto quest : mission()) {
        if (quest.type() != MAIN_LINE || quest.currenttaskid() == 0) continue;
        EXPECT_TRUE(following.emplace(quest.currenttaskid(), quest).second) << "fork at " << quest.id();
    }

    int64_t level = 1;
    int64_t exp = 0;
    for (auto next = following.find(FIRST_QUEST); next != following.end();) {
        // Taking the quest out of the map makes the walk end even if the chain loops back, and
        // leaves behind just those quests that the chain never came to.
        const missionRow quest = following.extract(next).mapped();
        SCOPED_TRACE(quest.id());
        for (const int64_t npc : {quest.targetNpcId(), quest.completeNpcId()}) {
            EXPECT_TRUE(maps.contains(npcBaseVo().at(npc).mapid()));
        }
        // The target is a monster's id for some quests only; where no monster has that number,
        // there is nothing to check.
        if (const auto monster = monsterVO().find(quest.taskTarget())) {
            EXPECT_TRUE(maps.contains(monster->findMapName()));
            EXPECT_TRUE(elementpos3().contains({PLACEMENT_MONSTER, monster->findMapName(), quest.taskTarget()}));
        }
        EXPECT_GE(level, quest.level());
        // The first levels are won in the practice instance; all others come from the quests.
        if (quest.currenttaskid() == FIRST_QUEST) level = quest.num();
        EXPECT_TRUE(quest.model() != REACH_A_LEVEL || level >= quest.num()) << level;
        // A level's exp is the cost of leaving it, and what is left over carries on. If levels 1
        // and 2 cost 100 and 150, then 260 at level 1 ends at level 3 with 10 left. The
        // subtraction has to come before the step, as it uses the old level.
        for (exp += quest.expReward(); exp >= levelVO().at(level).exp(); ++level) exp -= levelVO().at(level).exp();
        next = following.find(quest.id());
    }
    // Whatever is left hangs on a quest that the chain from the first one does not lead to.
    EXPECT_TRUE(following.empty());
    EXPECT_GT(level, 100);
}

}  // namespace

}  // namespace sampleWorldTest
