#include "config/MapGrid.h"
#include "config/WorldConstants.h"
#include "config/derived/Placements.h"
#include "devserver/domains/Followers.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Occupancy.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/MonsterElement.h"
#include "game/scene/elements/MyPlayer.h"
#include "support/WorldTest.h"
#include "tables/family_yunsong.h"

namespace occupancyTest {

namespace {

constexpr int64_t MEADOW = 100003, RED_WOLF = 10030001, HERB = 10020101;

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
    const devserver::Occupancy& cells = copy.occupancy();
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
    devserver::Occupancy planned = copy.occupancy();
    planned.take(free);
    EXPECT_NE(planned.nearestFree(free), free);
    EXPECT_EQ(copy.nearestFreeCell(free), free) << "the copy's own is left as it stands";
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

TEST_F(Occupancy, TheCellsTakenMoveWithWhatComesWalksAndGoes) {
    auto& maps = domain<devserver::Maps>();
    auto& copy = city();
    const devserver::Occupancy& cells = copy.occupancy();
    const Cell start = maps.cellOf(player()), lair{start.x + 2, start.y}, aside{start.x + 3, start.y + 1};
    EXPECT_FALSE(cells.isFree(start)) << "the role's cell";
    // A monster's step towards the role's other side goes round the role.
    const Cell beyond{start.x - 4, start.y}, next = cells.stepTowards({start.x + 1, start.y}, beyond);
    EXPECT_NE(next, start);
    EXPECT_EQ(next.x, start.x);

    // A monster walks off its cell, and the role steps onto it by its own walk.
    auto& wolf = copy.addMonster(RED_WOLF, lair);
    EXPECT_FALSE(cells.isFree(lair));
    copy.walkMonster(wolf, aside, 300);
    EXPECT_TRUE(cells.isFree(lair)) << "the cell a monster left";
    EXPECT_FALSE(cells.isFree(aside));
    settle();
    ASSERT_TRUE(ElementsManager::getMyPlayer().runToPoint(lair));
    ASSERT_TRUE(advanceUntil([&] { return maps.cellOf(player()) == lair; }, 5));
    EXPECT_FALSE(cells.isFree(lair)) << "taken by the role that stepped onto it";
    EXPECT_TRUE(cells.isFree(start)) << "and the cell it came from is free";

    // Two things on one cell: it stays taken until both have gone.
    moxproto::p_map_dropthing dropped;
    *dropped.mutable_pos() = devserver::posOf(lair);
    const int64_t drop = copy.addDrop(dropped).id();
    maps.place(player(), start);
    EXPECT_FALSE(cells.isFree(lair)) << "the drop is still there";
    copy.removeDrop(drop);
    copy.removeMonster(wolf.monsterid());
    EXPECT_TRUE(cells.isFree(lair));
    EXPECT_TRUE(cells.isFree(aside));
    maps.moveTo(player(), MEADOW);
    EXPECT_TRUE(cells.isFree(start)) << "the role has left the map";
}

// What a domain keeps placed on a shared copy outlives the copy: it stands where it was, with its id, when the map
// opens again; a fighter among it thinks again. What it does not keep, and what died or was taken off meanwhile, is
// gone.
TEST_F(Occupancy, AThingKeptPlacedStandsWhereItWasWhenItsMapOpensAgain) {
    auto& maps = domain<devserver::Maps>();
    auto& monsters = domain<devserver::Monsters>();
    const auto meadowIsOpen = [&maps] {
        return std::ranges::any_of(
            maps.copies(), [](const devserver::MapCopy* copy) { return copy->mapId == MEADOW && !copy->isPrivate; });
    };
    devserver::MapCopy& meadow = maps.shared(MEADOW);
    const auto keep = [&](int64_t id) {
        maps.keepPlaced(meadow, id);
        return id;
    };
    const Cell herbCell = meadow.nearestFreeCell({52, 30});
    const int64_t herb = keep(meadow.addMonster(HERB, herbCell).monsterid());
    const int64_t fighter = keep(monsters.spawn(meadow, RED_WOLF, {56, 30}, {.aggressive = false}).monsterid());
    const int64_t slain = keep(monsters.spawn(meadow, RED_WOLF, {60, 30}, {.aggressive = false}).monsterid());
    const int64_t takenOff = keep(meadow.addMonster(RED_WOLF, meadow.nearestFreeCell({64, 30})).monsterid());
    const int64_t unkept = meadow.addMonster(RED_WOLF, meadow.nearestFreeCell({68, 30})).monsterid();
    monsters.kill(meadow, slain);
    settle();
    ASSERT_FALSE(meadowIsOpen()) << "nobody stood on it";
    ASSERT_NE(maps.placed(MEADOW, herb), nullptr);
    EXPECT_EQ(devserver::cellOf(maps.placed(MEADOW, herb)->pos()), herbCell);
    maps.removePlaced(MEADOW, takenOff);
    settle();

    maps.moveTo(player(), MEADOW, Cell{50, 34});
    settle();
    const devserver::MapCopy& again = *maps.copyOf(player());
    ASSERT_TRUE(again.monsters.contains(herb));
    EXPECT_EQ(devserver::cellOf(again.monsters.at(herb).pos()), herbCell);
    EXPECT_FALSE(again.occupancy().isFree(herbCell));
    const SceneElement* shown = ElementsManager::getElement(ElementsManager::TYPE_MONSTER, herb);
    ASSERT_NE(shown, nullptr) << "the client sees it";
    EXPECT_EQ(shown->mdata.pos, herbCell);
    EXPECT_TRUE(monsters.canBeFought(fighter)) << "the fighter stands and thinks again";
    for (const int64_t gone : {slain, takenOff, unkept}) EXPECT_FALSE(again.monsters.contains(gone)) << gone;
}

}  // namespace

}  // namespace occupancyTest
