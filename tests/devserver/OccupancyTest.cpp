#include "config/MapGrid.h"
#include "config/WorldConstants.h"
#include "config/derived/Placements.h"
#include "devserver/domains/Followers.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Occupancy.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/MonsterElement.h"
#include "support/WorldTest.h"
#include "tables/family_yunsong.h"

namespace occupancyTest {

namespace {

class Occupancy : public WorldTest {
protected:
    devserver::MapCopy& city() { return domain<devserver::Maps>().shared(MAIN_CITY_MAP_ID); }

    /// An NPC of the city with walkable cells two and four cells to its right, where a role may stand so that the
    /// side where a follower comes first is the NPC's cell.
    static Cell npcWithRoomToItsRight() {
        const MapGrid& grid = *MapGrid::ofMap(MAIN_CITY_MAP_ID);
        const auto& npcs = gameconfig::elementmapkeynpc()[MAIN_CITY_MAP_ID];
        for (const auto& [cell, npc] : npcs) {
            const bool room = grid.isWalkable({cell.x + 2, cell.y}) && grid.isWalkable({cell.x + 4, cell.y}) &&
                              grid.isWalkable({cell.x + 3, cell.y}) && !npcs.contains({cell.x + 2, cell.y}) &&
                              !npcs.contains({cell.x + 4, cell.y});
            if (room) return cell;
        }
        ADD_FAILURE() << "no NPC of the city has room to its right";
        return {};
    }
};

TEST_F(Occupancy, APlacementTakesTheNearestCellThatNothingStandsOnAndTheMapLetsBeStoodOn) {
    const Cell npc = npcWithRoomToItsRight(), role{npc.x + 2, npc.y}, monster{npc.x + 4, npc.y};
    domain<devserver::Maps>().place(player(), role);
    auto& copy = city();
    const auto& wolf = domain<devserver::Monsters>().spawn(copy, 10010001, monster, {.aggressive = false});
    ASSERT_EQ(devserver::cellOf(wolf.pos()), monster);
    const MapGrid& grid = copy.grid;
    Cell blocked{};
    for (int x = 0; x < grid.columns() && blocked == Cell(); ++x)
        if (!grid.isWalkable({x, 0})) blocked = {x, 0};
    ASSERT_FALSE(grid.isWalkable(blocked));
    const Cell free{npc.x + 3, npc.y};

    const struct {
        const char* what;
        Cell wish;
    } cases[] = {{"an NPC's cell", npc}, {"a role's", role}, {"a monster's", monster}, {"a blocked cell", blocked}};
    const devserver::Occupancy cells(copy);
    for (const auto& one : cases) {
        const Cell got = copy.nearestFreeCell(one.wish);
        EXPECT_NE(got, one.wish) << one.what;
        EXPECT_TRUE(cells.isFree(got)) << one.what;
        EXPECT_TRUE(grid.isWalkable(got)) << one.what;
        EXPECT_NE(got, npc) << one.what;
        EXPECT_NE(got, role) << one.what;
        EXPECT_NE(got, monster) << one.what;
        if (one.wish != blocked) EXPECT_EQ(getGridDistance(got, one.wish), 1) << one.what << ": the nearest";
    }
    EXPECT_EQ(copy.nearestFreeCell(free), free) << "a free cell is its own nearest";
    // What is taken for a placement about to be made is kept clear of by the next.
    devserver::Occupancy planned(copy);
    planned.take(free);
    EXPECT_NE(planned.nearestFree(free), free);
    // The map without its copy knows its blocked cells and NPCs, and nothing that stands on a copy.
    const devserver::Occupancy map(MAIN_CITY_MAP_ID);
    EXPECT_FALSE(map.isFree(npc));
    EXPECT_FALSE(map.isFree(blocked));
    EXPECT_TRUE(map.isFree(role));
    EXPECT_TRUE(map.isFree(monster));
}

TEST_F(Occupancy, AFollowerComesBesideItsRoleNeverOntoAnNpcAnotherMonsterOrTheRole) {
    const Cell npc = npcWithRoomToItsRight(), role{npc.x + 2, npc.y};
    domain<devserver::Maps>().place(player(), role);
    settle();
    auto& copy = city();
    // The right side, where it would come next, is taken too.
    const Cell otherSide{role.x + 2, role.y};
    domain<devserver::Monsters>().spawn(copy, 10010001, otherSide, {.aggressive = false});
    devserver::Followers followers(domain<devserver::Maps>());
    const int64_t cart = gameconfig::family_yunsong().atRowNumber(1).biaoche_typeid();
    const auto* follower = followers.place(player(), cart);
    ASSERT_NE(follower, nullptr);
    settle();
    const SceneElement* shown = ElementsManager::getElement(ElementsManager::TYPE_MONSTER, follower->monsterid());
    ASSERT_NE(shown, nullptr);
    const Cell at = shown->mdata.pos;
    EXPECT_GT(getGridDistance(at, npc), 1) << "not on the NPC, nor behind its figure and name";
    EXPECT_NE(at, otherSide) << "not on the other monster";
    EXPECT_NE(at, role) << "not on its role";
    EXPECT_LE(getGridDistance(at, role), devserver::Followers::KEEPS_CLOSE) << "beside it";

    // The role steps onto the follower's cell: it walks off it, to a cell that nothing else takes.
    domain<devserver::Maps>().place(player(), at);
    followers.follow(player());
    const Cell walked = devserver::cellOf(follower->pos());
    EXPECT_NE(walked, at);
    EXPECT_GT(getGridDistance(walked, npc), 1);
    EXPECT_LE(getGridDistance(walked, at), devserver::Followers::KEEPS_CLOSE);
    // The role steps onto the cell just above it: close as it is, it steps aside rather than hide the role's figure.
    const Cell above{walked.x, walked.y - 1};
    ASSERT_TRUE(copy.grid.isWalkable(above));
    domain<devserver::Maps>().place(player(), above);
    followers.follow(player());
    EXPECT_NE(devserver::cellOf(follower->pos()).x, walked.x);
    followers.remove(player());
}

}  // namespace

}  // namespace occupancyTest
