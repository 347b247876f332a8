/*
 * Chooses monsters, players, things to gather and drops by filtering the map's registries and
 * ranking what is left by distance and other marks. Searches for elements go through measure,
 * which pairs candidates with their distance, and then through nearest or a rank of their own. The
 * result may go into the shared locked target: lockSilently just overwrites it for automatic
 * searches, while lockTarget serves choices that others must hear of. Several searches honour the
 * present lock first, so an earlier choice steers later calls until it is cleared.
 */
#include "game/battle/Targeting.h"

#include "base/Containers.h"
#include "base/Log.h"
#include "base/Random.h"
#include "config/InstanceMaps.h"
#include "config/WorldConstants.h"
#include "config/derived/Placements.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/Grid.h"
#include "game/scene/MapRules.h"
#include "game/scene/elements/DropElement.h"
#include "game/settings/SettingModel.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "tables/itemVO.h"
#include "tables/pickfilter.h"

namespace ElementsManager {
namespace {

using Targets = std::vector<Target>;

constexpr int SIGHT = 8;
constexpr int PROTECTED_BELOW_LEVEL = 80;
/// Where players can be selected even in peace mode.
constexpr int64_t SOCIAL_MAPS[] = {MAIN_CITY_MAP_ID, SOCIAL_MAP_ID};
/// The `roleid` of a monster that only auto-fight goes for.
constexpr int64_t OWNED_BY_MAP = -2;
constexpr int64_t PICK_STYLE_BY_GRADE = 1, PICK_STYLE_MONEY = 16;

// An id of 0 means no group, so two players without a team are not allies: 0 and 0 are apart, 7
// and 7 are not.
bool isApart(int64_t ours, int64_t theirs) {
    return ours == 0 || ours != theirs;
}

// The place in this array is the PK mode that getFuncByPkmode looks up, so entries must not be
// reordered.
constexpr PkFilter PK_FILTERS[] = {
    [](const ElementData&) { return true; },
    [](const ElementData& other) { return isApart(myRole().team_id(), other.team_id); },
    [](const ElementData& other) { return isApart(myRole().family_id(), other.family_id); },
    [](const ElementData& other) { return other.pk_point > RED_NAME_PK_POINTS; },
    [](const ElementData& other) { return isApart(myRole().base().battle_team(), other.battle_team); },
    [](const ElementData& other) { return myRole().faction_id() != other.faction_id; },
};

// Narrower than isAutoFightPrey in ownership, as it leaves out monsters with OWNED_BY_MAP, but
// wider in that it ignores the battle team.
bool isUnowned(const SceneElement& monster) {
    return !monster.isDead && monster.isRealMonster && monster.mdata.roleid == 0;
}

// The monster's team is passed first, so a monster without a battle team is prey to everybody,
// while one of the role's own team is spared.
bool isAutoFightPrey(const SceneElement& monster) {
    return !monster.isDead && monster.isRealMonster && isOneOf(monster.mdata.roleid, {0, OWNED_BY_MAP}) &&
           isApart(monster.mdata.battle_team, getMyPlayer().mdata.battle_team);
}

// A null filter, as in peace mode, makes nobody fair game. On a protected map a player of level 79
// is spared and one of level 80 is not.
bool isFairGame(const SceneElement& player, PkFilter filter) {
    const bool isProtected =
        player.mdata.level < PROTECTED_BELOW_LEVEL && contains(PROTECTED_MAP_IDS, gameGlobal().map.mapId);
    return !player.isDead && filter && filter(player.mdata) && !isProtected && !GameUtil::isMianZhanBuff(player);
}

template <class Element, class Test>
Targets measure(const Registry<Element>& elements, Test accepts, int range = DISTANCE_NONE) {
    const Cell own = getMyPlayer().lastCell;
    Targets found;
    for (const auto& [id, element] : elements) {
        if (!accepts(*element)) continue;
        const int distance = getGridDistance(own, element->gridPosition());
        // The range is inclusive: with SIGHT a distance of 8 is kept and 9 is dropped. The default
        // range lets the whole map through.
        if (distance <= range) found.push_back({element, distance});
    }
    return found;
}

// Of equally near candidates the first stays. For distances 5, 2, 1 a stop distance of 2 ends the
// search at the second, while 1 goes on to the third. An empty list gives a null element at
// DISTANCE_NONE.
Target nearest(const Targets& candidates, int stopDistance) {
    Target best;
    for (const Target& candidate : candidates) {
        if (candidate.dis < best.dis) best = candidate;
        if (best.dis <= stopDistance) break;
    }
    return best;
}

// A search that found nothing writes null here, so it also drops the previous lock.
Target lockSilently(Target target) {
    lockedTarget() = target.ele;
    return target;
}

Targets selectablePlayers() {
    const PkFilter filter = getFuncByPkmode(myRole().pk_mode());
    // Peace mode has no filter, so this exception is what lets players be selected there. It does
    // not make them attackable, since canAttack does not know it.
    const bool anybody = myRole().pk_mode() == PK_MODE_PEACE && contains(SOCIAL_MAPS, gameGlobal().map.mapId);
    return measure(getAllPlayers(), [&](const SceneElement& player) {
        return !player.isDead && (anybody || (filter && filter(player.mdata)));
    });
}

bool lockNextInTurn(const Targets& candidates) {
    // Happens before the test for candidates, so the old lock is gone even when false is returned.
    clearLockedTarget();
    if (candidates.empty()) return false;
    const bool monstersFirst = myRole().pk_mode() == PK_MODE_PEACE;
    const Target next = std::ranges::min(candidates, {}, [&](const Target& each) {
        // False sorts before true, so the middle part puts monsters first in peace mode and
        // players first in other modes. It decides just between equal counts: a far target marked
        // 0 times beats a near one marked once.
        return std::tuple(each.ele->m_nSelNum, (each.ele->eletype == TYPE_PLAYER) == monstersFirst, each.dis);
    });
    lockTarget(*next.ele);
    return true;
}

SceneElement* pickOne(const Targets& targets, bool random) {
    if (targets.empty()) return nullptr;
    // Without `random` this is the first in the registry's order, which need not be the nearest.
    return random ? Random::pick(targets).ele : targets.front().ele;
}

// Being named in the list is enough in modes 1, 2, 3 and 5. Modes 1 and 3 also accept a shared
// team or family, where an id of 0 on the drop counts as none. Drops of an unknown mode are left
// alone.
bool isOursToTake(const moxproto::p_map_dropthing& drop) {
    const bool named = contains(drop.roles(), dataGlobal().myId);
    switch (drop.drop_mode()) {
        case 0: return true;
        case 1: return named || !isApart(drop.team_id(), myRole().team_id());
        case 3: return named || !isApart(drop.family_id(), myRole().family_id());
        case 2:
        case 5: return named;
        default: return false;
    }
}

bool isWanted(const moxproto::p_map_dropthing& drop) {
    const auto optionOf = [](int64_t style) {
        return SettingModel::getInstance().getConfigExt(fmt::format("auto_pick{}", style)).value_or(ConfigExt{});
    };
    // Goods without an item row are treated as money, and the one money switch decides on them.
    if (drop.ismoney() || !gameconfig::itemVO().contains(drop.goodstypeid())) return optionOf(PICK_STYLE_MONEY).val3;
    const auto filter = gameconfig::pickfilter().find(drop.goodstypeid());
    if (!filter || filter->pickStyle() == 0) {
        gprint("typeid:pvo.goodstypeid {} 不在配制表pickfilter中，不可拾取！", drop.goodstypeid());
        return false;
    }
    const ConfigExt option = optionOf(filter->pickStyle());
    // The grade matters for one style alone, and -1 passes at any setting. If val1 is 4, an item
    // of grade 3 stays on the ground and one of grade 4 is taken.
    const bool goodEnough =
        filter->pickStyle() != PICK_STYLE_BY_GRADE || filter->pickGrade() == -1 || filter->pickGrade() >= option.val1;
    return option.val3 && goodEnough;
}

}  // namespace

PkFilter getFuncByPkmode(int mode) {
    const PkFilter* filter = nth(PK_FILTERS, mode);
    return filter ? *filter : nullptr;
}

bool canAttack(const SceneElement& element) {
    // The PK mode has no say over monsters; they follow the same rule as in auto-fight.
    if (element.eletype != TYPE_PLAYER) return isAutoFightPrey(element);
    return &element != justGetMyPlayer() && isFairGame(element, getFuncByPkmode(myRole().pk_mode()));
}

Target getOneTargetToAttackByAutoFight(int stopDistance) {
    // A kept lock is not measured: dis stays at DISTANCE_NONE here, while the search for players
    // reports 1. Callers must not read it as the real distance.
    if (SceneElement* locked = getLockTarget()) return {.ele = locked};
    return lockSilently(nearest(measure(getAllMonsterCache(), isAutoFightPrey), stopDistance));
}

Target getOnePlayerToAttackByAutoFight(PkFilter filter) {
    if (SceneElement* locked = getLockTarget()) return {locked, 1};
    const auto accepts = [filter](const SceneElement& player) { return isFairGame(player, filter); };
    return lockSilently(nearest(measure(getAllPlayers(), accepts), 1));
}

SceneElement* getOneTargetByDisControl(int stopDistance) {
    // The present lock is not consulted, so a call can move the role on to another monster.
    return lockSilently(nearest(measure(getAllMonsterCache(), isAutoFightPrey), stopDistance)).ele;
}

SceneElement* getOneTargetOutSideByDisControl(int range) {
    Targets candidates = measure(getAllMonsterCache(), isWildPrey);
    std::erase_if(candidates, [range](const Target& each) { return each.dis < 1 && each.dis < range; });
    if (candidates.empty()) return lockSilently({}).ele;
    // Candidates within the range sort before those beyond it, then by how little they miss it.
    // With a range of 3 and distances 1, 2 and 4, the one at 2 wins.
    const auto rank = [range](const Target& each) { return std::pair(each.dis > range, std::abs(each.dis - range)); };
    return lockSilently(std::ranges::min(candidates, {}, rank)).ele;
}

void getOneTargetBySel() {
    Targets candidates = selectablePlayers();
    std::ranges::copy(getMonsterTargets(DISTANCE_NONE), std::back_inserter(candidates));
    lockNextInTurn(candidates);
}

bool getOnePlayerTargetBySel() {
    return lockNextInTurn(selectablePlayers());
}

SceneElement* getOneTargetForSkillFight() {
    // A lock that cannot be attacked is passed over but not cleared. It stays in place if the
    // search below finds nothing, although null is returned.
    if (SceneElement* locked = getLockTarget(); locked && canAttack(*locked)) return locked;
    SceneElement* found = nearest(measure(getAllMonsterCache(), isAutoFightPrey, SIGHT), 0).ele;
    // Players are searched just when no monster is in sight, so a monster 8 cells away goes before
    // a player next to the role.
    if (!found) found = nearest(getPlayerTargets(SIGHT), 0).ele;
    if (found) lockTarget(*found);
    return found;
}

Targets getPlayerTargets(int range) {
    return measure(getAllPlayers(), canAttack, range);
}

Targets getMonsterTargets(int range) {
    return measure(getAllMonsterCache(), isUnowned, range);
}

SceneElement* getRandomMonster(bool random) {
    return pickOne(getMonsterTargets(SIGHT), random);
}

SceneElement* getRandomPlayer(bool random) {
    return pickOne(getPlayerTargets(SIGHT), random);
}

SceneElement* getOneCollectInMap(int stopDistance, int64_t typeId) {
    const auto accepts = [typeId](const SceneElement& each) { return each.isCollect && each.mdata.typeid_ == typeId; };
    return nearest(measure(getAllMonsterCache(), accepts), stopDistance).ele;
}

// A match of type outweighs distance: the wanted type at 9 cells beats another at 2. If no
// candidate has that type, the nearest is taken.
SceneElement* getOneTargetAutoCollect(int64_t typeId) {
    const Targets candidates = measure(getAllMonsterCache(), [](const SceneElement& each) {
        return gameconfig::guaji_caiji_target().contains(each.mdata.typeid_);
    });
    if (candidates.empty()) return nullptr;
    // Backwards, because of equally near ones the last is taken.
    const auto rank = [typeId](const Target& each) { return std::pair(each.ele->mdata.typeid_ != typeId, each.dis); };
    return std::ranges::min_element(candidates.rbegin(), candidates.rend(), {}, rank)->ele;
}

DropElement* getOneDropByDistance(int range) {
    if (range <= 0) range = PICK_RANGE;
    const Cell own = getMyPlayer().gridPosition();
    const auto distanceOf = [own](const DropElement* drop) { return getGridDistance(own, drop->gridPosition()); };

    std::vector<DropElement*> candidates;
    for (const auto& [id, drop] : getAllDrops()) {
        // Unlike in measure the range is exclusive, so PICK_RANGE takes a drop at 6 cells and
        // leaves one at 7. Drops noted as picked up already are skipped, or they would be chosen
        // again while still lying there.
        if (distanceOf(drop) >= range || alreadyPickUpGoodsid().contains(id)) continue;
        if (isOursToTake(drop->dropInfo) && isWanted(drop->dropInfo)) candidates.push_back(drop);
    }
    if (candidates.empty()) return nullptr;
    // Among equally near drops, goods come before money. The priority is negated because the
    // smallest tuple wins: 5 becomes -5 and goes before -2. The type id settles what is still
    // equal.
    return std::ranges::min(candidates, {}, [&](const DropElement* drop) {
        const auto item = gameconfig::itemVO().find(drop->dropInfo.goodstypeid());
        return std::tuple(distanceOf(drop), drop->dropInfo.ismoney(), item ? -item->priority() : 0,
                          drop->dropInfo.goodstypeid());
    });
}

}  // namespace ElementsManager
