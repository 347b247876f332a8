/*
 * Answers questions about what surrounds the own role, and works out the look that a map
 * prescribes. Most of the monster questions are a test handed to firstMonster or
 * getNearestMonster, which walk the monster registry, while the neighbour count goes through the
 * cell index instead. Classes of monster come from the config row of the type id, not from the
 * element's kind. Nothing here changes the registries.
 */
#include "base/Containers.h"
#include "base/Random.h"
#include "config/WorldConstants.h"
#include "config/derived/Maps.h"
#include "config/derived/Placements.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/Grid.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "tables/monsterVO.h"
#include "tables/npcBaseVo.h"

namespace ElementsManager {
namespace {

constexpr int64_t ESCORT_CART_TYPES[] = {12006001, 12006002};
constexpr int HEARING_DISTANCE = 6;
constexpr int64_t FIXED_SKIN_ID = 10000;

// A type id without a config row belongs to no class.
bool isOfClass(int64_t monsterTypeId, MonsterClass monsterClass) {
    const auto row = gameconfig::monsterVO().find(monsterTypeId);
    return row && row->type() == monsterClass;
}

// Gives the first match in the registry, not the nearest, or null. The callers that return bool
// use only whether there was one.
template <class Test>
MonsterElement* firstMonster(Test accepts) {
    const auto* entry = findIf(getAllMonsterCache(), [&](const auto& each) { return accepts(*each.second); });
    return entry ? entry->second : nullptr;
}

}  // namespace

bool checkNPCNearby(int64_t npcId) {
    const auto npc = gameconfig::npcBaseVo().find(npcId);
    // The NPC must belong to the current map, because the distance below compares bare cells that
    // carry no map id.
    if (!npc || npc->mapid() != gameGlobal().map.mapId) return false;
    const auto* placement = gameconfig::elementpos3().find({gameconfig::PLACEMENT_NPC, npc->mapid(), npcId});
    return placement && checkPosNearby(gameconfig::cellOf(*placement));
}

bool checkPosNearby(Cell cell, int distance) {
    return getGridDistance(getMyPlayer().gridPosition(), cell) <= distance;
}

std::vector<ElementData> getNearbyList() {
    std::vector<ElementData> free;
    for (const auto& [id, player] : getAllPlayers()) {
        // Players already in a team and mirrors are left out; the rest are returned as copies of
        // their data.
        if (player->mdata.team_id == 0 && !player->mdata.is_mirror) free.push_back(player->mdata);
    }
    return free;
}

bool checkOwnMonsterInVisibleRange() {
    return firstMonster([](const MonsterElement& monster) {
        // Ownership alone is not enough: the type must also be one of the listed ones, so another
        // monster of the own role does not count.
        return monster.mdata.roleid == dataGlobal().myId && contains(ESCORT_CART_TYPES, monster.mdata.typeid_);
    });
}

bool curMapIsHaveBossExist() {
    return firstMonster([](const MonsterElement& monster) {
        const auto row = gameconfig::monsterVO().find(monster.mdata.typeid_);
        // Any living monster with a config row outside the god of war class is enough.
        return !monster.isDead && row && row->type() != MONSTER_CLASS_GOD_OF_WAR;
    });
}

bool isGodWarPlayer(int64_t monsterTypeId) {
    return isOfClass(monsterTypeId, MONSTER_CLASS_GOD_OF_WAR);
}

bool isJinglingPlayer(int64_t monsterTypeId) {
    return isOfClass(monsterTypeId, MONSTER_CLASS_SPIRIT);
}

bool isFakePlayer(int64_t monsterTypeId) {
    return isOfClass(monsterTypeId, MONSTER_CLASS_FAKE_PLAYER);
}

bool isChildren(int64_t monsterTypeId) {
    return isOfClass(monsterTypeId, MONSTER_CLASS_CHILD);
}

Neighbours getMonsterNumByPos(Cell cell) {
    Neighbours found;
    // Clockwise from the top left.
    for (int dir = -1; dir < 7; ++dir) {
        // Direction -1 wraps to 7, so the loop visits 7, 0, 1 up to 6, each neighbour once.
        const auto id = getMonsterByPos(getPosByDirAndDis(cell, dir));
        MonsterElement* monster = id ? alreadyHaveMonster(*id) : nullptr;
        // The cell index holds only an id, so the monster is looked up again and skipped if it is
        // no longer registered. Each hit replaces the pointer, which leaves the last one found.
        if (monster && monster->isRealMonster && monster->mdata.roleid == 0) found = {found.count + 1, monster};
    }
    return found;
}

bool isCanAutoUseBanYue(Cell cell) {
    // Two neighbouring monsters are the least that suffice; the given cell itself is not counted.
    return getMonsterNumByPos(cell).count > 1;
}

MonsterElement* getNearMonsterForSound() {
    const Cell own = getMyPlayer().lastCell;
    return firstMonster([own](const MonsterElement& monster) {
        return monster.mdata.roleid == 0 && getGridDistance(own, monster.gridPosition()) <= HEARING_DISTANCE;
    });
}

MonsterElement* getAnyMonsterForSay() {
    const auto& monsters = getAllMonsterCache();
    // Positions count from 1, so the draw runs from 1 to the size. An empty registry has no valid
    // position and must be caught first.
    return monsters.empty() ? nullptr : nth(monsters, Random::between(1, std::ssize(monsters)))->second;
}

MonsterElement* getNearestMonster(const std::function<bool(const MonsterElement&)>& accepts) {
    const Cell own = getMyPlayer().lastCell;
    MonsterElement* nearest = nullptr;
    int best = 0;
    for (const auto& [id, monster] : getAllMonsterCache()) {
        const int distance = getGridDistance(own, monster->gridPosition());
        // The distance is compared first, so the test is not run on a monster that is no nearer.
        // With distances 5, 3, 3 in id order the second is kept, as an equal distance does not
        // replace it.
        if ((nearest && distance >= best) || !accepts(*monster)) continue;
        nearest = monster;
        best = distance;
    }
    return nearest;
}

RoleSkin copySkin(const RoleSkin& skin) {
    RoleSkin copy = skin;
    // Only the copy loses its stamp; the skin passed in keeps its own.
    copy.stamp = 0;
    return copy;
}

FixedSkin getMapFixSkin(const RoleSkin& skin, int64_t mapId, int category, int sex, int64_t battleTeam) {
    // A map without fixed looks gives the skin back unchanged.
    if (!gameconfig::mapfixskinMap().contains(mapId)) return {skin};
    const auto* row = gameconfig::mapfixskin().find({mapId, category, sex, battleTeam});
    // The map has fixed looks but none for this category, sex and team: the result is a default
    // skin, not the one passed in.
    if (!row) return {};
    // Only the weapon can fall back to the role's own, when the row has none above 0. Fields not
    // named here keep their defaults.
    return {{.skinid = FIXED_SKIN_ID,
             .weapon = row->weapon() > 0 ? row->weapon() : skin.weapon,
             .clothes = row->clothes(),
             .mounts = row->mounts(),
             .fashion_wing = row->fashion_wing()},
            row->changeMySelf()};
}

}  // namespace ElementsManager
