/*
 * Holds the one element the player has locked. Locking and clearing announce themselves by events,
 * while cancelLockedTarget and getOneTargetMonsterById set the handle without a selection event.
 * Readers should use getLockTarget, which also checks that the target is alive and still
 * registered.
 */
#include "game/scene/LockedTarget.h"

#include "base/Singleton.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/SceneEvents.h"

namespace ElementsManager {
namespace {

struct Lock : Singleton<Lock> {
    Handle<SceneElement> target;
};

}  // namespace

Handle<SceneElement>& lockedTarget() {
    return Lock::getInstance().target;
}

SceneElement* getLockTarget() {
    SceneElement* target = lockedTarget().get();
    return target && !target->isDead && getElement(target->eletype, target->id) ? target : nullptr;
}

void lockTarget(SceneElement& element) {
    // Locking the same element again skips the release events but still sends the selection event
    // below.
    if (lockedTarget().get() != &element) clearLockedTarget();
    lockedTarget() = element;
    const auto* monster = element.eletype == TYPE_MONSTER ? alreadyHaveMonster(element.id) : nullptr;
    // The flag is set only for a registered monster that is no boss; for a player it is false.
    dispatchEvent<EventType::SELECT_ELEMENT_CHANGED>(
        {.elementType = element.eletype, .elementId = element.id, .noElementView = monster && !monster->isBoss()});
}

void clearLockedTarget() {
    const SceneElement* target = lockedTarget().get();
    if (!target) return;
    // Kind and id are copied before the events go out, so the message does not depend on the
    // element.
    const ReleasedElement released{target->eletype, target->id};
    dispatchEvent<EventType::SELECT_ELEMENT_EFF_REMOVE>();
    dispatchEvent<EventType::UNSELECT_ELEMENT_CHANGED>(released);
    lockedTarget().reset();
}

void cancelLockedTarget(int kind, int64_t id) {
    const SceneElement* target = lockedTarget().get();
    // Both must match, since ids are only unique within a registry.
    if (target && target->eletype == kind && target->id == id) lockedTarget().reset();
}

bool isWildPrey(const MonsterElement& monster) {
    const int64_t side = monster.mdata.battle_team;
    // A monster with a side is prey only for another side: side 2 is spared by a role of side 2,
    // while side 0 is open to anyone.
    return !monster.isDead && monster.isRealMonster && monster.mdata.roleid == 0 &&
           (side == 0 || side != getMyPlayer().mdata.battle_team);
}

MonsterElement* getOneTargetMonsterById(int64_t typeId) {
    // Clears first, so that a search without a match leaves nothing locked.
    clearLockedTarget();
    MonsterElement* nearest = getNearestMonster(
        [typeId](const MonsterElement& monster) { return monster.mdata.typeid_ == typeId && isWildPrey(monster); });
    lockedTarget() = nearest;
    return nearest;
}

}  // namespace ElementsManager
