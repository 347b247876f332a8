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

using namespace ElementsManager;

namespace MapContents {
namespace {

template <class Element, class Record, class... Args>
std::unique_ptr<Element> elementOf(const Record& record, Args... args) {
    auto element = std::make_unique<Element>(args...);
    element->updateData(record);
    return element;
}

void showRole(const moxproto::p_map_role& role) {
    PlayerElement* known = role.role_id() == dataGlobal().myId ? &getMyPlayer() : alreadyHavePlayer(role.role_id());
    if (known) return known->updateData(role, true);
    addPlayer(elementOf<PlayerElement>(role));
}

void showMonster(const moxproto::p_map_monster& monster) {
    if (MonsterElement* known = alreadyHaveMonster(monster.monsterid())) {
        known->updateData(monster, true);
        applyDisplaySwitches(*known);
    } else {
        addMonster(elementOf<MonsterElement>(monster));
    }
}

void m_map_quit_toc(const moxproto::m_map_quit_toc& gone) {
    const int64_t id = gone.actor_id();
    // The registry drops the lock in silence, but the main screen must let go of its target too.
    const SceneElement* element = getElement(gone.actor_type(), id);
    if (element && element == lockedTarget().get()) clearLockedTarget();
    switch (gone.actor_type()) {
        case TYPE_PLAYER: removePlayer(id); return dispatchEvent<EventType::M_MAP_QUIT_TOC>(id);
        case TYPE_DROP: return removeDrop(id);
        case TYPE_COLLECT: return removeCollect(id);
        case TYPE_FLAG: return removeFlags(id);
        case TYPE_OTHERS: return removeOthers(id);
        case TYPE_MONSTER:
        case TYPE_GOD_OF_WAR:
        case TYPE_CHILDREN:
        case TYPE_HELP_NPC: return removeMonster(id);
        default: return;
    }
}

void m_move_walk_toc(const moxproto::m_move_walk_toc& step) {
    Actor* actor = getActor(step.actor_type(), step.actor_id());
    if (actor && actor != justGetMyPlayer())
        actor->walkTo(cellOf(step.pos()), static_cast<float>(step.duration()) / 1000);
}

void m_move_sync_toc(const moxproto::m_move_sync_toc& sync) {
    if (Actor* actor = getActor(sync.actor_type(), sync.actor_id())) place(*actor, sync.pos());
}

void m_map_monster_owner_toc(const moxproto::m_map_monster_owner_toc& change) {
    if (MonsterElement* monster = alreadyHaveMonster(change.monsterid())) monster->updateOwner(change.owner_name());
    dispatchEvent<EventType::UPDATE_MONSTER_OWNER>({change.monsterid(), change.owner_name()});
}

void m_map_slice_enter_toc(const moxproto::m_map_slice_enter_toc& news) {
    show(news.contents());
}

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
    for (const auto& drop : contents.drops()) addDrop(elementOf<DropElement>(drop));
    for (const auto& flag : contents.flags()) addFlags(elementOf<PropElement>(flag, TYPE_FLAG));
    for (const auto& collect : contents.collects()) addCollect(elementOf<PropElement>(collect, TYPE_COLLECT));
    for (const auto& other : contents.others()) addOthers(elementOf<PropElement>(other, TYPE_OTHERS));
}

void place(Actor& actor, const moxproto::p_pos& pos) {
    actor.face(pos.dir());
    actor.placeAt(cellOf(pos));
    if (&actor != justGetMyPlayer()) return;
    SceneView::getInstance().lookAtMyPlayer();
    dispatchEvent<EventType::NOTIFY_CHANGE_CELL>();
    sceneHooks().cellReached.emit(actor.mdata.pos);
}

}  // namespace MapContents
