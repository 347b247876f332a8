/*
 * Turns server messages on casts, blows, buffs and deaths into changes of the actors on the map,
 * and leaves the drawing to CombatEffects. Actors are looked up by type and id, and news of one
 * that is not found draws nothing. The buffs of others are written straight to their actor, while
 * the own role's go into RoleModel and reach the actor through applyOwnBuffs. A blow that leaves
 * no life and a death message both end in die, which must therefore bear a second call for the
 * same actor.
 */
#include "base/Containers.h"
#include "config/derived/Combat.h"
#include "game/battle/BattleEvents.h"
#include "game/battle/BattleModule.h"
#include "game/battle/CombatEffects.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/LockedTarget.h"
#include "game/scene/SceneEvents.h"
#include "proto/fight.pb.h"
#include "runtime/Controller.h"
#include "runtime/Helper.h"

namespace {

Actor* find(const moxproto::p_actor& actor) {
    return ElementsManager::getActor(actor.type(), actor.id());
}

void die(Actor& actor) {
    if (!actor.isDead) actor.toDie();
    // Comes after toDie, because showBuffs takes the effects off an actor that is marked dead.
    CombatEffects::showBuffs(actor);
    if (ElementsManager::lockedTarget().get() == &actor) ElementsManager::clearLockedTarget();
}

template <class Element>
void showBuffsOfAll(const ElementsManager::Registry<Element>& actors) {
    for (const auto& [id, actor] : actors) {
        // Nothing needs to be started for an empty list. Effects that end are handled where the
        // buffs change, since m_fight_buffs_toc calls showBuffs for an empty list too.
        if (!actor->mdata.state_buffs.empty()) CombatEffects::showBuffs(*actor);
    }
}

}  // namespace

/// Brings onto the map what the server reports of fights: blows, life, buffs and deaths.
class CombatController : public Controller<CombatController> {
public:
    void init() {
        onMessage(&CombatController::m_fight_attack_toc, Refusal::Handled);
        onMessage(&CombatController::m_fight_hurt_toc);
        onMessage(&CombatController::m_fight_buffs_toc);
        onMessage(&CombatController::m_monster_dead_toc);
        listen<EventType::ROLE_LEVEL_CHANGED>([](const RoleFieldChange& level) {
            MyPlayer* me = ElementsManager::justGetMyPlayer();
            if (me && level.newValue > level.oldValue) CombatEffects::showLevelUp(*me);
        });
        listenAny({EventType::ROLE_ACTOR_BUFFS_CHANGE, EventType::CHANGED_MAP}, &CombatController::applyOwnBuffs);
        listenAny({EventType::NEAR_PLAYER_CHANGE, EventType::NEAR_MONSTER_CHANGE, EventType::CHANGED_MAP}, [] {
            showBuffsOfAll(ElementsManager::getAllPlayers());
            showBuffsOfAll(ElementsManager::getAllMonsterCache());
        });
    }

private:
    void m_fight_attack_toc(const moxproto::m_fight_attack_toc& news) {
        // After a refusal the attack by hand must end and the lock must go, or the role would keep
        // striking at a target that the server does not accept.
        if (!Helper::errorHandler(news)) {
            SkillModule::clearContinueTimer();
            ElementsManager::clearLockedTarget();
        } else if (Actor* caster = find(news.source())) {
            CombatEffects::showCast(*caster, news.sid(), find(news.target()));
        }
    }

    void m_fight_hurt_toc(const moxproto::m_fight_hurt_toc& news) {
        for (const moxproto::p_hurt& hurt : news.hurts()) {
            Actor* victim = find(hurt.actor());
            if (!victim) continue;
            // hp() is the life that is left, not the loss, so it replaces the old value. The
            // amount that floats up is value().
            victim->updateCurrentHp(hurt.hp());
            CombatEffects::showHurt(hurt, *victim, find(news.source()));
            if (hurt.hp() <= 0) die(*victim);
        }
    }

    void m_fight_buffs_toc(const moxproto::m_fight_buffs_toc& news) {
        Actor* actor = find(news.actor());
        if (!actor) return;
        if (actor == ElementsManager::justGetMyPlayer()) {
            // The actor is not touched here. applyOwnBuffs copies the list from the model on
            // ROLE_ACTOR_BUFFS_CHANGE, and again on CHANGED_MAP.
            RoleModel::getInstance().setModel([&](auto& role) { *role.mutable_buffs() = news.buffs(); });
        } else {
            actor->mdata.state_buffs.assign(news.buffs().begin(), news.buffs().end());
            CombatEffects::showBuffs(*actor);
        }
    }

    void m_monster_dead_toc(const moxproto::m_monster_dead_toc& news) {
        // The element is marked dead and unlocked before the events go out, so listeners meet the
        // final state. The events are sent even if the monster has no element here.
        if (MonsterElement* monster = ElementsManager::alreadyHaveMonster(news.monsterid())) die(*monster);
        const DeadMonster dead{.monsterid = news.monsterid(), .typeId = news.typeid_()};
        dispatchEvent<EventType::MONSTER_DEAD>(dead);
        dispatchEvent<EventType::MONSTER_INFO_DEAD>(dead);
    }

    void applyOwnBuffs() {
        MyPlayer* me = ElementsManager::justGetMyPlayer();
        if (!me) return;
        const auto& buffs = myRole().buffs();
        me->mdata.state_buffs.assign(buffs.begin(), buffs.end());
        // Worked out afresh from the whole list: one stun among several buffs freezes the role,
        // and a list without one frees it again.
        me->frozen =
            std::ranges::any_of(buffs, [](auto& buff) { return buff.buff_type() == gameconfig::BUFF_TYPE_STUN; });
        CombatEffects::showBuffs(*me);
    }
};

FEATURE_ENTRY(CombatController);
