#pragma once

#include <vector>

#include "game/scene/LockedTarget.h"

class DropElement;

/// The choice of what the role acts on. Distances are in cells from the own role. A search with a stop distance takes
/// the first candidate that is at least so near.
namespace ElementsManager {

inline constexpr int DISTANCE_NONE = 999999;

struct Target {
    SceneElement* ele = nullptr;
    int dis = DISTANCE_NONE;
};

/// Whether a PK mode lets the role attack a player.
using PkFilter = bool (*)(const ElementData& player);
/// Null for peace and for an unknown mode.
PkFilter getFuncByPkmode(int mode);

/// Whether the own role may strike it now.
bool canAttack(const SceneElement& element);

// These lock what they find, or nothing, without an event. The first two keep a target that is locked already.
Target getOneTargetToAttackByAutoFight(int stopDistance = 1);
Target getOnePlayerToAttackByAutoFight(PkFilter filter);
SceneElement* getOneTargetByDisControl(int stopDistance = 1);
/// The monster at the range, else the farthest within it, else the nearest beyond.
SceneElement* getOneTargetOutSideByDisControl(int range = 1);

/// Locks, with the events, the next target in turn: those marked least often come first.
void getOneTargetBySel();
/// The same among players; false when there is none.
bool getOnePlayerTargetBySel();
/// The locked target if it can be attacked; else locks, with the events, the nearest monster or player in sight.
SceneElement* getOneTargetForSkillFight();

std::vector<Target> getPlayerTargets(int range);
std::vector<Target> getMonsterTargets(int range);
/// One in sight: any if `random`, else the first.
SceneElement* getRandomMonster(bool random);
SceneElement* getRandomPlayer(bool random);

SceneElement* getOneCollectInMap(int stopDistance, int64_t typeId);
/// The nearest that idle gathering takes, of this type if there is one.
SceneElement* getOneTargetAutoCollect(int64_t typeId = 0);

inline constexpr int PICK_RANGE = 7;
/// The drop to pick up next: nearer than the range, the role's to take and wanted by the player's settings.
DropElement* getOneDropByDistance(int range = PICK_RANGE);

}  // namespace ElementsManager
