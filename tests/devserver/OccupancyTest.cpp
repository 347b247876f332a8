#include <algorithm>
#include <ranges>

#include "config/MapGrid.h"
#include "config/StrikingCells.h"
#include "config/WorldConstants.h"
#include "config/derived/Placements.h"
#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Accounts.h"
#include "devserver/domains/Combat.h"
#include "devserver/domains/Followers.h"
#include "devserver/domains/GameMaster.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Occupancy.h"
#include "devserver/domains/Roles.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/ElementHeadCharacterNode.h"
#include "game/scene/elements/MonsterElement.h"
#include "game/scene/elements/MyPlayer.h"
#include "support/WorldTest.h"
#include "tables/family_yunsong.h"

namespace occupancyTest {

namespace {

constexpr int64_t MEADOW = 100003, MINE = 100007, RED_WOLF = 10030001, HERB = 10020101, BOSS = 6400102;
/// Two bosses of wide figures: a wolf king and a dragon king.
constexpr int64_t WOLF_KING = 61000501, DRAGON_KING = 80001680;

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

    /// A cell of the city round which 15 columns and 11 rows can be walked on and no NPC stands near.
    static Cell openGround() {
        const MapGrid& grid = *MapGrid::ofMap(MAIN_CITY_MAP_ID);
        const devserver::Occupancy map(MAIN_CITY_MAP_ID);
        for (int y = 6; y < grid.rows() - 6; ++y) {
            for (int x = 8; x < grid.columns() - 8; ++x) {
                bool open = true;
                for (int dy = -5; dy <= 5 && open; ++dy)
                    for (int dx = -7; dx <= 7 && open; ++dx)
                        open = map.isFree({x + dx, y + dy}) && !map.crowdsAnNpc({x + dx, y + dy});
                if (open) return {x, y};
            }
        }
        ADD_FAILURE() << "the city has no open ground";
        return {};
    }

    /// The box of the name above the figure of that kind and id, as the client shows it.
    static Rect nameBoxOf(int kind, int64_t id) {
        const SceneElement* shown = ElementsManager::getElement(kind, id);
        const ElementHeadCharacterNode* head = shown ? shown->headCharacterNode.get() : nullptr;
        if (!head || !head->nameLabel) {
            ADD_FAILURE() << "no name shown of " << id;
            return {};
        }
        return head->nameLabel->getWorldBox();
    }

    /// How far above its feet the tag of the figure of that kind and id reaches, as the client shows it, in pixels.
    static float tagTopOf(int kind, int64_t id) {
        const SceneElement* shown = ElementsManager::getElement(kind, id);
        const ElementHeadCharacterNode* head = shown ? shown->headCharacterNode.get() : nullptr;
        if (!head) {
            ADD_FAILURE() << "no tag shown of " << id;
            return 0;
        }
        float top = head->getWorldBox().top();
        for (const Node* line : head->getChildren())
            if (line->isVisible()) top = std::max(top, line->getWorldBox().top());
        return top - shown->convertToWorldSpace({}).y;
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
        EXPECT_TRUE(cells.isApart(got)) << one.what << ": apart from every figure";
        if (one.wish != blocked) EXPECT_LE(getGridDistance(got, one.wish), 3) << one.what << ": near";
        if (one.wish != blocked) EXPECT_EQ(getGridDistance(*cells.nearestFree(one.wish), one.wish), 1) << one.what;
    }
    // The free cell between the role and the monster crowds both: a figure goes to one apart from them.
    EXPECT_TRUE(cells.isFree(free));
    EXPECT_FALSE(cells.isApart(free));
    const Cell roomy = copy.nearestFreeCell(free);
    EXPECT_TRUE(cells.isApart(roomy));
    EXPECT_EQ(copy.nearestFreeCell(roomy), roomy) << "a cell apart from all is its own nearest";
    // What is taken for a placement about to be made is kept clear of by the next.
    devserver::Occupancy planned = copy.occupancy();
    planned.take(roomy);
    EXPECT_NE(planned.nearestApart(roomy), roomy);
    EXPECT_FALSE(planned.isApart({roomy.x, roomy.y + 2})) << "in its column, two rows below";
    EXPECT_TRUE(planned.isApart(roomy, {roomy})) << "but for the figure that is about to move off it";
    EXPECT_EQ(copy.nearestFreeCell(roomy), roomy) << "the copy's own is left as it stands";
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

// A monster that chases its foe finds its way by its map's path finder. One map's is kept while monsters think on an
// open copy of it; that of a map that everybody has left goes as the next is built, so that a server that plays for
// hours over every map holds the finders of the maps in play, not of every map met.
TEST_F(Occupancy, OnlyTheMapsInPlayKeepTheirPathFinders) {
    auto& maps = domain<devserver::Maps>();
    auto& monsters = domain<devserver::Monsters>();
    const auto chaseOn = [&](int64_t mapId) {
        // Out of the safe ground, where monsters fight.
        const MapGrid& grid = *MapGrid::ofMap(mapId);
        std::optional<Cell> role;
        for (int y = 0; y < grid.rows() && !role; ++y) {
            for (int x = 0; x + 4 < grid.columns() && !role; ++x) {
                const bool open = std::ranges::all_of(std::views::iota(0, 5), [&](int dx) {
                    return grid.isWalkable({x + dx, y}) && !grid.isSafe({x + dx, y});
                });
                if (open) role = Cell{x, y};
            }
        }
        ASSERT_TRUE(role) << "no open ground on map " << mapId;
        maps.moveTo(player(), mapId, *role);
        settle();
        devserver::MapCopy& copy = *maps.copyOf(player());
        auto& wolf =
            monsters.spawn(copy, RED_WOLF, copy.freeCellNear({role->x + 4, role->y}, 1), {.aggressive = false});
        const int64_t id = wolf.monsterid();
        const Cell lair = devserver::cellOf(wolf.pos());
        monsters.provoke(id, player());
        advance(3);
        ASSERT_TRUE(copy.monsters.contains(id));
        EXPECT_NE(devserver::cellOf(copy.monsters.at(id).pos()), lair) << "the wolf went after the role";
    };
    chaseOn(MEADOW);
    const size_t onTheMeadow = monsters.pathFindersKept();
    ASSERT_GT(onTheMeadow, 0U);
    chaseOn(MINE);
    EXPECT_LE(monsters.pathFindersKept(), onTheMeadow) << "the meadow's finder was kept after everybody left it";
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

// On a crowded map every placement stands apart from every other figure (no other in its column within two rows, nor
// in a next column within a row), so that neither covers the other: a follower beside its role, those who gather to a
// leader (as the demon hunt's gather places them), a monster, a drop; and the names the client shows do not meet.
TEST_F(Occupancy, OnACrowdedMapEachPlacementStandsApartAndNoTwoNamesMeet) {
    auto& maps = domain<devserver::Maps>();
    const Cell role = openGround();
    const struct {
        const char* what;
        std::vector<Cell> crowd;  // monsters round the role, by their offset from it
    } layouts[] = {
        {"nothing round the role", {}},
        {"a monster one row below its left side", {{-2, 1}}},
        {"both sides taken", {{-2, 0}, {2, 0}}},
        {"both sides taken a row above and below", {{-2, 0}, {2, 0}, {-2, 1}, {2, 1}, {-2, -1}, {2, -1}}},
        {"its column and the next taken", {{0, -2}, {0, 2}, {-1, 1}, {1, -1}, {-3, 0}, {3, 0}}},
    };
    const int64_t cart = gameconfig::family_yunsong().atRowNumber(1).biaoche_typeid();
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.what);
        maps.moveTo(player(), MEADOW);
        settle();
        maps.moveTo(player(), MAIN_CITY_MAP_ID, role);
        settle();
        auto& copy = city();
        ASSERT_EQ(maps.cellOf(player()), role);
        std::vector<int64_t> crowd;
        for (const Cell offset : layout.crowd)
            crowd.push_back(copy.addMonster(RED_WOLF, {role.x + offset.x, role.y + offset.y}).monsterid());
        devserver::Followers followers(maps);
        const auto* follower = followers.place(player(), cart);
        ASSERT_NE(follower, nullptr);
        std::vector<Cell> placed{devserver::cellOf(follower->pos())};
        const int64_t boss = copy.addMonster(RED_WOLF, copy.nearestFreeCell(role)).monsterid();
        placed.push_back(devserver::cellOf(copy.monsters.at(boss).pos()));
        // A drop stays within its reach of the role, apart where there is room there.
        const devserver::Occupancy& cells = copy.occupancy();
        const bool roomForADrop =
            !cells.freeWithin(role, 2, [&cells](Cell cell) { return cells.isApart(cell); }).empty();
        moxproto::p_map_dropthing dropped;
        *dropped.mutable_pos() = devserver::posOf(copy.freeCellNear(role, 2));
        EXPECT_LE(getGridDistance(devserver::cellOf(dropped.pos()), role), 2);
        const int64_t drop = copy.addDrop(dropped).id();
        if (roomForADrop) placed.push_back(devserver::cellOf(dropped.pos()));
        // Two more who gather to the role, each kept clear of the one before.
        devserver::Occupancy planned = copy.occupancy();
        for (int member = 0; member < 2; ++member) {
            placed.push_back(devserver::Followers::beside(planned, copy, role));
            planned.take(placed.back());
        }
        std::vector<Cell> others{role};
        for (const Cell offset : layout.crowd) others.push_back({role.x + offset.x, role.y + offset.y});
        for (size_t i = 0; i < placed.size(); ++i) {
            for (const Cell other : others)
                EXPECT_FALSE(standsTooClose(placed[i], other)) << i << ": " << placed[i].x << "," << placed[i].y;
            others.push_back(placed[i]);
        }
        settle();
        const Rect roleName = nameBoxOf(ElementsManager::TYPE_PLAYER, player().id);
        for (const int64_t id : {follower->monsterid(), boss}) {
            const Rect name = nameBoxOf(ElementsManager::TYPE_MONSTER, id);
            EXPECT_FALSE(name.intersects(roleName))
                << id << " over the role's name at " << name.x << "," << name.y << " " << name.width << "x"
                << name.height << " against " << roleName.x << "," << roleName.y << " " << roleName.width;
            for (const int64_t other : crowd)
                EXPECT_FALSE(name.intersects(nameBoxOf(ElementsManager::TYPE_MONSTER, other))) << id;
        }
        followers.remove(player());
        for (const int64_t id : crowd) copy.removeMonster(id);
        copy.removeMonster(boss);
        copy.removeDrop(drop);
    }
}

// A monster's long name beside a role two cells off is drawn smaller, so that the names do not meet; a short one is
// drawn as it is.
TEST_F(Occupancy, AMonstersLongNameBesideARoleIsDrawnSmallerSoThatTheNamesDoNotMeet) {
    auto& maps = domain<devserver::Maps>();
    const Cell role = openGround();
    devserver::Player& other = domain<devserver::Accounts>().create("other", {"六个字的名"});
    devserver::LocalPeer peer(server());
    peer.play(other);
    maps.moveTo(player(), MAIN_CITY_MAP_ID, Cell{role.x, role.y + 5});
    maps.moveTo(other, city(), Cell{role.x + 6, role.y});
    settle();
    maps.place(other, {role.x, role.y});
    auto& copy = city();
    const auto named = [](const char* name) {
        return [name](moxproto::p_map_monster& monster) { monster.set_monster_name(name); };
    };
    const int64_t boss = copy.addMonster(RED_WOLF, {role.x + 2, role.y}, named("烬火深渊之主炎")).monsterid();
    const int64_t wolf = copy.addMonster(RED_WOLF, {role.x - 2, role.y}, named("红狼")).monsterid();
    settle();
    const Rect roleName = nameBoxOf(ElementsManager::TYPE_PLAYER, other.id),
               bossName = nameBoxOf(ElementsManager::TYPE_MONSTER, boss);
    EXPECT_FALSE(bossName.intersects(roleName));
    EXPECT_LE(bossName.width, ElementHeadCharacterNode::LESSER_LINE_WIDTH + 0.5f);
    const SceneElement* shown = ElementsManager::getElement(ElementsManager::TYPE_MONSTER, wolf);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->headCharacterNode->nameLabel->getScale(), 1.f) << "a short name keeps its size";
}

// Wandering monsters round one home, a crowd: none stays over another or beside it with their names meeting.
TEST_F(Occupancy, WanderingMonstersStopApartFromEachOther) {
    auto& maps = domain<devserver::Maps>();
    const Cell home = openGround();
    maps.moveTo(player(), MAIN_CITY_MAP_ID, Cell{home.x + 6, home.y + 4});
    settle();
    auto& copy = city();
    std::vector<int64_t> pack;
    for (int i = 0; i < 6; ++i)
        pack.push_back(domain<devserver::Monsters>()
                           .spawn(copy, RED_WOLF, copy.freeCellNear(home, 3), {.aggressive = false})
                           .monsterid());
    // One may pass close by another, but one that comes to stand over another moves off within a few thinks.
    constexpr int LONGEST_PASS = 3;
    std::map<std::pair<size_t, size_t>, int> together;
    int overEachOther = 0;
    for (int second = 0; second < 60; ++second) {
        advance(1);
        for (size_t a = 0; a < pack.size(); ++a) {
            for (size_t b = a + 1; b < pack.size(); ++b) {
                const Cell one = devserver::cellOf(copy.monsters.at(pack[a]).pos()),
                           two = devserver::cellOf(copy.monsters.at(pack[b]).pos());
                int& seconds = together[{a, b}];
                seconds = standsTooClose(one, two) ? seconds + 1 : 0;
                if (seconds == LONGEST_PASS) {
                    ++overEachOther;
                    ADD_FAILURE() << second << ": " << one.x << "," << one.y << " and " << two.x << "," << two.y;
                }
            }
        }
    }
    EXPECT_EQ(overEachOther, 0);
}

// Crowded fights: monsters that go for a role end beside it, each apart from every figure but its foe (the other
// monsters, the role's follower, another role); where every place beside the foe crowds another figure, a monster waits
// apart nearby and takes the first place that comes free. No two names that the client shows meet.
TEST_F(Occupancy, MonstersThatGoForARoleEndBesideItApartFromEveryOtherFigure) {
    auto& maps = domain<devserver::Maps>();
    auto& monsters = domain<devserver::Monsters>();
    const Cell role = openGround();
    devserver::Player& other = domain<devserver::Accounts>().create("other", {"邻人"});
    devserver::LocalPeer peer(server());
    peer.play(other);
    ASSERT_EQ(domain<devserver::GameMaster>().run(other, "level 300"), "") << "strong enough to outlive the fight";
    const int64_t cart = gameconfig::family_yunsong().atRowNumber(1).biaoche_typeid();
    const struct {
        const char* what;
        int wolves;            // on the role
        int wolvesOnTheOther;  // on the other role, four columns to its right
        bool follower;         // stands beside the role, on its right
        int beside;            // how many can strike at once
    } fights[] = {
        {"three monsters on one role", 3, 0, false, 2},
        {"a role with its follower", 2, 0, true, 1},
        {"two roles side by side", 2, 2, false, 4},
    };
    for (const auto& fight : fights) {
        SCOPED_TRACE(fight.what);
        maps.moveTo(player(), MEADOW);
        maps.moveTo(other, MEADOW);
        settle();
        maps.moveTo(player(), MAIN_CITY_MAP_ID, role);
        const Cell neighbour{role.x + 4, role.y};
        if (fight.wolvesOnTheOther) maps.moveTo(other, city(), neighbour);
        settle();
        auto& copy = city();
        devserver::Followers followers(maps);
        const auto* follower = fight.follower ? followers.place(player(), cart, Cell{role.x + 2, role.y}) : nullptr;
        std::vector<std::pair<int64_t, Cell>> wolves;  // and the cell of its foe
        const auto setOn = [&](devserver::Player& foe, Cell at, int count) {
            const Cell lairs[] = {{at.x - 3, at.y - 4}, {at.x + 3, at.y + 4}, {at.x, at.y + 5}};
            for (int i = 0; i < count; ++i) {
                const int64_t id = monsters.spawn(copy, RED_WOLF, lairs[i], {.aggressive = false}).monsterid();
                monsters.provoke(id, foe);
                wolves.push_back({id, at});
            }
        };
        setOn(player(), role, fight.wolves);
        setOn(other, neighbour, fight.wolvesOnTheOther);
        advance(10);
        ASSERT_EQ(maps.cellOf(player()), role) << "the role stood still";

        std::vector<std::pair<int, int64_t>> figures{{ElementsManager::TYPE_PLAYER, player().id}};
        // Each with the height of its tag: the veteran's title reaches higher than the other's plain one.
        std::vector<Cell> cells{role};
        std::vector<Stature> statures{devserver::Maps::statureOf(player())};
        if (fight.wolvesOnTheOther) {
            figures.push_back({ElementsManager::TYPE_PLAYER, other.id});
            cells.push_back(neighbour);
            statures.push_back(devserver::Maps::statureOf(other));
        }
        if (follower) {
            figures.push_back({ElementsManager::TYPE_MONSTER, follower->monsterid()});
            cells.push_back(devserver::cellOf(follower->pos()));
            statures.push_back(copy.statureOfMonster(follower->monsterid()));
        }
        int beside = 0;
        for (const auto& [id, foe] : wolves) {
            const Cell at = devserver::cellOf(copy.monsters.at(id).pos());
            const bool strikes = getGridDistance(at, foe) == 1 && standsAside(at, foe) && !isDiagonallyNext(at, foe);
            beside += strikes;
            if (!strikes) {
                EXPECT_LE(getGridDistance(at, foe), devserver::Occupancy::WAITS_WITHIN) << id << " waits near";
                EXPECT_FALSE(std::abs(at.x - foe.x) < 2 && at.y < foe.y) << id << " waits in its foe's name";
            }
            for (size_t i = 0; i < cells.size(); ++i) {
                if (cells[i] != foe || !strikes)
                    EXPECT_FALSE(standsTooClose(at, {}, cells[i], statures[i]))
                        << id << " at " << at.x << "," << at.y << " crowds " << cells[i].x << "," << cells[i].y;
            }
            figures.push_back({ElementsManager::TYPE_MONSTER, id});
            cells.push_back(at);
            statures.emplace_back();
        }
        EXPECT_EQ(beside, fight.beside);
        for (size_t a = 0; a < figures.size(); ++a) {
            const Rect one = nameBoxOf(figures[a].first, figures[a].second);
            for (size_t b = a + 1; b < figures.size(); ++b)
                EXPECT_FALSE(one.intersects(nameBoxOf(figures[b].first, figures[b].second)))
                    << figures[a].second << " and " << figures[b].second;
        }

        // One that strikes dies: one that waited takes its place.
        if (beside < static_cast<int>(wolves.size())) {
            const auto striking = std::ranges::find_if(wolves, [&](const auto& wolf) {
                return getGridDistance(devserver::cellOf(copy.monsters.at(wolf.first).pos()), wolf.second) == 1;
            });
            copy.removeMonster(striking->first);
            wolves.erase(striking);
            advance(6);
            const int strikers = std::ranges::count_if(wolves, [&](const auto& wolf) {
                const Cell at = devserver::cellOf(copy.monsters.at(wolf.first).pos());
                return getGridDistance(at, wolf.second) == 1 && !isDiagonallyNext(at, wolf.second);
            });
            EXPECT_EQ(strikers, fight.beside) << "its place is taken again";
        }
        followers.remove(player());
        for (const auto& [id, foe] : wolves) copy.removeMonster(id);
    }
}

// The rule of three rows holds for plain figures; a role's guild and title, and a boss's taller figure, reach higher,
// and a figure further up in their column or the next stands in their tags. What the client draws stays within the
// heights the server reckons with.
TEST_F(Occupancy, ApartFollowsTheHeightsOfTheTagsOfTitledRolesAndBosses) {
    moxproto::p_map_monster aBoss;
    aBoss.set_typeid_(BOSS);
    const Stature plain, titled{.tag = Stature::PLAIN_TAG + Stature::LINE + 40},
        boss{.figure = Stature::BOSS_FIGURE, .tag = Stature::PLAIN_TAG + Stature::LINE};
    struct Case {
        Stature lower;
        Cell above;
        bool tooClose;
    };
    const Case cases[] = {
        {plain, {1, -2}, true},   {plain, {1, -3}, false}, {plain, {2, -1}, false},
        {titled, {1, -3}, true},  {titled, {0, -4}, true}, {titled, {1, -5}, false},
        {titled, {2, -4}, false}, {boss, {-1, -4}, true},  {boss, {1, -5}, false},
    };
    const Cell feet{20, 20};
    for (const auto& [lower, above, tooClose] : cases) {
        const Cell up{feet.x + above.x, feet.y + above.y};
        EXPECT_EQ(standsTooClose(feet, lower, up, plain), tooClose) << lower.tag << " " << above.x << "," << above.y;
        EXPECT_EQ(standsTooClose(up, plain, feet, lower), tooClose) << "either way round";
        devserver::Occupancy cells(MAIN_CITY_MAP_ID);
        const Cell open = openGround();
        cells.take(open, lower);
        EXPECT_EQ(cells.isApart({open.x + above.x, open.y + above.y}), !tooClose) << "the occupancy's answer";
        cells.release(open, lower);
        cells.take({open.x + above.x, open.y + above.y});
        EXPECT_EQ(cells.isApart(open, {}, lower), !tooClose) << "the tall one's own placement";
    }
    EXPECT_GT(devserver::statureOf(aBoss).figure, Stature::PLAIN_FIGURE) << "a boss stands taller than most";

    // The veteran has a title; in a guild its tag has a line more. The client's tag reaches no higher than reckoned.
    domain<devserver::Roles>().change(player(), [](auto& role) { role.mutable_base()->set_family_name("霜原"); });
    settle();
    const Stature role = devserver::Maps::statureOf(player());
    EXPECT_GT(role.tag, Stature::PLAIN_TAG + Stature::LINE);
    EXPECT_LE(tagTopOf(ElementsManager::TYPE_PLAYER, player().id), role.figure + role.tag);
}

// A titled role among wandering monsters, and a boss among its guards: the idle ones keep out of their tags, and one
// put in a role's tag from above moves off within a few thinks.
TEST_F(Occupancy, IdleMonstersKeepOutOfTheTallerTagsOfTitledRolesAndBosses) {
    auto& maps = domain<devserver::Maps>();
    auto& monsters = domain<devserver::Monsters>();
    const Cell home = openGround();
    domain<devserver::Roles>().change(player(), [](auto& role) { role.mutable_base()->set_family_name("霜原"); });
    maps.moveTo(player(), MAIN_CITY_MAP_ID, home);
    settle();
    auto& copy = city();
    const Cell role = maps.cellOf(player());
    const Stature titled = devserver::Maps::statureOf(player());
    const Cell inItsTitle{role.x + 1, role.y - 4};
    ASSERT_FALSE(standsTooClose(inItsTitle, role)) << "the rule of three rows alone would let it stand there";
    ASSERT_TRUE(standsTooClose(inItsTitle, {}, role, titled));
    auto& wolf = monsters.spawn(copy, RED_WOLF, inItsTitle, {.aggressive = false});
    const int64_t over = wolf.monsterid();
    copy.walkMonster(wolf, inItsTitle, 0);
    EXPECT_TRUE(advanceUntil(
        [&] { return !standsTooClose(devserver::cellOf(copy.monsters.at(over).pos()), {}, role, titled); }, 3));

    const auto& boss = monsters.spawn(copy, BOSS, {home.x - 5, home.y + 3}, {.aggressive = false});
    const int64_t bossId = boss.monsterid();
    std::vector<int64_t> pack{over};
    for (int i = 0; i < 7; ++i) {
        const Cell near = i % 2 ? role : devserver::cellOf(boss.pos());
        pack.push_back(monsters.spawn(copy, RED_WOLF, copy.freeCellNear(near, 3), {.aggressive = false}).monsterid());
    }
    constexpr int LONGEST_PASS = 3;
    std::map<std::pair<int64_t, bool>, int> inATag;
    int stood = 0;
    for (int second = 0; second < 60; ++second) {
        advance(1);
        const Cell bossCell = devserver::cellOf(copy.monsters.at(bossId).pos());
        for (const int64_t wolf : pack) {
            const Cell at = devserver::cellOf(copy.monsters.at(wolf).pos());
            for (const auto& [tall, stature, isBoss] :
                 {std::tuple(role, titled, false), std::tuple(bossCell, copy.statureOfMonster(bossId), true)}) {
                int& seconds = inATag[{wolf, isBoss}];
                // Beside it, within the plain rule, it may pass; further up, in the taller tag, it does not stay.
                seconds = !standsTooClose(at, tall) && standsTooClose(at, {}, tall, stature) ? seconds + 1 : 0;
                if (seconds == LONGEST_PASS) {
                    ++stood;
                    ADD_FAILURE() << second << ": " << at.x << "," << at.y << " in the tag of " << tall.x << ","
                                  << tall.y;
                }
            }
        }
    }
    EXPECT_EQ(stood, 0);
}

// Bosses of wide and tall figures that wander near each other keep as far apart as their pictures are wide and
// tall: the client never shows two of them, nor a wolf that wanders among them, side by side with their pictures over
// each other; pictures meet only as those of plain figures do, one at least three rows behind the other, and no tag
// ever meets another, however tall the figure under it stands.
TEST_F(Occupancy, WideAndTallBossesWanderingNearEachOtherNeverOverlap) {
    auto& maps = domain<devserver::Maps>();
    auto& monsters = domain<devserver::Monsters>();
    const Cell home = openGround();
    maps.moveTo(player(), MAIN_CITY_MAP_ID, Cell{home.x, home.y + 5});
    settle();
    auto& copy = city();
    std::vector<int64_t> figures;
    // The two kings start in one column, a few rows apart, and a wolf beside them.
    for (const auto& [type, at] : {std::pair(WOLF_KING, Cell{home.x, home.y - 3}), std::pair(DRAGON_KING, home),
                                   std::pair(RED_WOLF, Cell{home.x + 3, home.y})})
        figures.push_back(monsters.spawn(copy, type, at, {.aggressive = false}).monsterid());
    // The box of each figure as the client shows it, on the map.
    const auto shown = [](int64_t id) -> std::optional<Rect> {
        const SceneElement* element = ElementsManager::getElement(ElementsManager::TYPE_MONSTER, id);
        if (!element) return std::nullopt;
        const Rect body = element->bodyBox();
        return Rect{element->getPosition() + body.origin(), body.size()};
    };
    // The box of its tag, each line of it that is shown, on the map.
    const auto tagOf = [](int64_t id) -> std::optional<Rect> {
        const SceneElement* element = ElementsManager::getElement(ElementsManager::TYPE_MONSTER, id);
        const ElementHeadCharacterNode* head = element ? element->headCharacterNode.get() : nullptr;
        if (!head) return std::nullopt;
        Rect box = head->getWorldBox();
        for (const Node* line : head->getChildren())
            if (line->isVisible()) box = box.united(line->getWorldBox());
        return box;
    };
    const auto feetOf = [](int64_t id) {
        return ElementsManager::getElement(ElementsManager::TYPE_MONSTER, id)->getPosition();
    };
    ASSERT_TRUE(advanceUntil([&] {
        const auto king = shown(figures[0]), dragon = shown(figures[1]);
        return king && dragon && king->width > Stature::PLAIN_WIDTH && dragon->width > Stature::PLAIN_WIDTH;
    })) << "the bosses' figures, as wide as their skins";
    for (const int64_t boss : {figures[0], figures[1]}) {
        const Stature stature = copy.statureOfMonster(boss);
        EXPECT_NE(stature.figure, Stature::BOSS_FIGURE) << boss << ": as tall as its skin";
        EXPECT_NEAR(shown(boss)->height, stature.figure, MapGrid::CELL_HEIGHT) << boss;
        EXPECT_LE(tagTopOf(ElementsManager::TYPE_MONSTER, boss), stature.figure + stature.tag) << boss;
    }
    int overlaps = 0;
    for (int second = 0; second < 90; ++second) {
        advance(1);
        for (size_t a = 0; a < figures.size(); ++a) {
            for (size_t b = a + 1; b < figures.size(); ++b) {
                const auto one = shown(figures[a]), two = shown(figures[b]);
                const auto oneTag = tagOf(figures[a]), twoTag = tagOf(figures[b]);
                ASSERT_TRUE(one && two && oneTag && twoTag);
                const bool behind = std::abs(feetOf(figures[a]).y - feetOf(figures[b]).y) >= 3 * MapGrid::CELL_HEIGHT;
                if ((!one->intersects(*two) || behind) && !oneTag->intersects(*twoTag)) continue;
                ++overlaps;
                const Cell at = devserver::cellOf(copy.monsters.at(figures[a]).pos()),
                           other = devserver::cellOf(copy.monsters.at(figures[b]).pos());
                ADD_FAILURE() << second << ": " << figures[a] << " at " << at.x << "," << at.y << " and " << figures[b]
                              << " at " << other.x << "," << other.y;
            }
        }
    }
    EXPECT_EQ(overlaps, 0);
}

}  // namespace

}  // namespace occupancyTest
