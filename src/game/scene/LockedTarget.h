#pragma once

#include "game/scene/elements/SceneElement.h"

class MonsterElement;

/// The one element that the main screen shows and skills hit.
namespace ElementsManager {

/// As it was last set, dead or alive. Assigning to it raises no event.
Handle<SceneElement>& lockedTarget();
/// Null unless the target is alive and still on the map.
SceneElement* getLockTarget();
/// Releases another target, locks this one and raises SELECT_ELEMENT_CHANGED.
void lockTarget(SceneElement& element);
/// With SELECT_ELEMENT_EFF_REMOVE and UNSELECT_ELEMENT_CHANGED, if there was a target.
void clearLockedTarget();
/// Without events, and only if this is the target.
void cancelLockedTarget(int kind, int64_t id);

/// Alive, real, nobody's, and not on the own role's side.
bool isWildPrey(const MonsterElement& monster);
/// Releases the target and silently locks the nearest such monster of a type.
MonsterElement* getOneTargetMonsterById(int64_t typeId);

}  // namespace ElementsManager
