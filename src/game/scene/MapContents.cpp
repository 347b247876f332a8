/*
 * Listeners registered by listenTo translate map and movement messages into calls on
 * ElementsManager, which holds the elements, and on the elements themselves. Contents take one
 * path, whether they come in a slice message or are passed to show directly: a known role or
 * monster is updated in place, and the rest is built from its record and handed over. A step is
 * walked over its duration, while a correction goes through place and takes effect at once. The
 * own role is treated apart: its walk steps are ignored here, and placing it also moves the camera
 * and informs listeners.
 */
#include "game/scene/MapContents.h"

#include "game/scene/DisplaySwitches.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/LockedTarget.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/SceneView.h"
#include "game/scene/elements/DropElement.h"
#include "game/scene/elements/PropElement.h"
#include "proto/map.pb.h"
#include "proto/move.pb.h"
#include "runtime/net/ProtoManager.h"
#include "runtime/state/DataGlobal.h"

namespace MapContents {
namespace {

// Fills the element before the registry sees it; ownership passes out with the pointer. The extra
// arguments go to the constructor, which is how a PropElement learns its type, such as TYPE_FLAG.
template <class Element, class Record, class... Args>
std::unique_ptr<Element> elementOf(const Record& record, Args... args) {
    auto element = std::make_unique<Element>(args...);
    element->updateData(record);
    return element;
}

// The own role is recognised by its id and does not go through addPlayer: its record updates the
// object that getMyPlayer gives.
void showRole(const moxproto::p_map_role& role) {
    PlayerElement* known = role.role_id() == dataGlobal().myId ? &ElementsManager::getMyPlayer()
                                                               : ElementsManager::alreadyHavePlayer(role.role_id());
    if (known) return known->updateData(role, true);
    ElementsManager::addPlayer(elementOf<PlayerElement>(role));
}

void showMonster(const moxproto::p_map_monster& monster) {
    if (MonsterElement* known = ElementsManager::alreadyHaveMonster(monster.monsterid())) {
        known->updateData(monster, true);
        ElementsManager::applyDisplaySwitches(*known);
    } else {
        ElementsManager::addMonster(elementOf<MonsterElement>(monster));
    }
}

void m_map_quit_toc(const moxproto::m_map_quit_toc& gone) {
    const int64_t id = gone.actor_id();
    // The registry drops the lock in silence, but the main screen must let go of its target too.
    const SceneElement* element = ElementsManager::getElement(gone.actor_type(), id);
    // This has to come before the removal below, while the element can still be looked up and
    // compared. A lock on another element stays.
    if (element && element == ElementsManager::lockedTarget().get()) ElementsManager::clearLockedTarget();
    switch (gone.actor_type()) {
        case ElementsManager::TYPE_PLAYER:
            ElementsManager::removePlayer(id);
            // Sent after the removal, so it carries the id and not the element.
            return dispatchEvent<EventType::M_MAP_QUIT_TOC>(id);
        case ElementsManager::TYPE_DROP: return ElementsManager::removeDrop(id);
        case ElementsManager::TYPE_COLLECT: return ElementsManager::removeCollect(id);
        case ElementsManager::TYPE_FLAG: return ElementsManager::removeFlags(id);
        case ElementsManager::TYPE_OTHERS: return ElementsManager::removeOthers(id);
        case ElementsManager::TYPE_MONSTER:
        case ElementsManager::TYPE_GOD_OF_WAR:
        case ElementsManager::TYPE_CHILDREN:
        case ElementsManager::TYPE_HELP_NPC: return ElementsManager::removeMonster(id);
        default: return;
    }
}

void m_move_walk_toc(const moxproto::m_move_walk_toc& step) {
    Actor* actor = ElementsManager::getActor(step.actor_type(), step.actor_id());
    // The own role's steps are dropped. The duration comes in milliseconds and is cast before the
    // division to keep the fraction: 450 becomes 0.45 seconds.
    if (actor && actor != ElementsManager::justGetMyPlayer())
        actor->walkTo(cellOf(step.pos()), static_cast<float>(step.duration()) / 1000);
}

void m_move_sync_toc(const moxproto::m_move_sync_toc& sync) {
    if (Actor* actor = ElementsManager::getActor(sync.actor_type(), sync.actor_id())) place(*actor, sync.pos());
}

void m_map_monster_owner_toc(const moxproto::m_map_monster_owner_toc& change) {
    if (MonsterElement* monster = ElementsManager::alreadyHaveMonster(change.monsterid()))
        monster->updateOwner(change.owner_name());
    // Raised even when the monster is not known here, so a listener cannot count on finding an
    // element for the id.
    dispatchEvent<EventType::UPDATE_MONSTER_OWNER>({change.monsterid(), change.owner_name()});
}

void m_map_slice_enter_toc(const moxproto::m_map_slice_enter_toc& news) {
    show(news.contents());
}

// Reply is deduced from the handler's parameter, so a handler is tied to its message by its
// signature alone.
template <class Reply>
void handle(Owner& owner, void (*handler)(const Reply&)) {
    ProtoManager::addListenServer<Reply>(&owner, handler);
}

}  // namespace

void listenTo(Owner& owner) {
    handle(owner, m_map_slice_enter_toc);
    handle(owner, m_map_quit_toc);
    handle(owner, m_map_monster_owner_toc);
    handle(owner, m_move_walk_toc);
    handle(owner, m_move_sync_toc);
}

void show(const moxproto::p_map_contents& contents) {
    for (const auto& role : contents.roles()) showRole(role);
    for (const auto& monster : contents.monsters()) showMonster(monster);
    for (const auto& drop : contents.drops()) ElementsManager::addDrop(elementOf<DropElement>(drop));
    for (const auto& flag : contents.flags())
        ElementsManager::addFlags(elementOf<PropElement>(flag, ElementsManager::TYPE_FLAG));
    for (const auto& collect : contents.collects())
        ElementsManager::addCollect(elementOf<PropElement>(collect, ElementsManager::TYPE_COLLECT));
    for (const auto& other : contents.others())
        ElementsManager::addOthers(elementOf<PropElement>(other, ElementsManager::TYPE_OTHERS));
}

void place(Actor& actor, const moxproto::p_pos& pos) {
    actor.face(pos.dir());
    actor.placeAt(cellOf(pos));
    // For the own role the camera moves first, so that listeners of the event and the hook find
    // the view already at the new cell.
    if (&actor != ElementsManager::justGetMyPlayer()) return;
    SceneView::getInstance().lookAtMyPlayer();
    dispatchEvent<EventType::NOTIFY_CHANGE_CELL>();
    sceneHooks().cellReached.emit(actor.mdata.pos);
}

}  // namespace MapContents
