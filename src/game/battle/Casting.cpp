/*
 * Picks the own role's next skill and carries out its cast. choose goes through the skills of the
 * role's category and tests each for being learnt, switched on, cooled down, affordable and
 * useful. cast then sends the request, starts the cool-down that isCooling asks about, and shows
 * the movement without waiting for an answer.
 */
#include "game/battle/Casting.h"

#include "base/Containers.h"
#include "config/derived/Combat.h"
#include "game/battle/CombatEffects.h"
#include "game/role/RoleModel.h"
#include "game/role/SkillModel.h"
#include "game/scene/ElementsManager.h"
#include "proto/fight.pb.h"
#include "proto/fight.send.h"
#include "runtime/net/ProtoManager.h"
#include "runtime/time/CoolingManager.h"

namespace Casting {
namespace {

// Share of full life under which a heal is worth it: with a maximum of 1000, 699 heals and 700
// does not.
constexpr double HEAL_BELOW = 0.7;
/// The warrior's sweep, which is wasted on a single enemy.
constexpr int64_t SKILL_BAN_YUE = 103;

bool isWorthUsing(Skill skill) {
    const auto& fight = myRole().fight();
    switch (skill.effect_type()) {
        case gameconfig::SKILL_HEALS: return fight.hp() < fight.max_hp() * HEAL_BELOW;
        case gameconfig::SKILL_BUFFS:
            // Buffs are not stacked or refreshed early: the skill waits until its buff has left
            // the role's list.
            return !findIf(myRole().buffs(), [&](auto& buff) { return buff.buff_id() == skill.target_buffid(); });
        default:
            return skill.sid() != SKILL_BAN_YUE ||
                   ElementsManager::isCanAutoUseBanYue(ElementsManager::getMyPlayer().lastCell);
    }
}

}  // namespace

bool needsTarget(Skill skill) {
    return skill.target_type() != gameconfig::SKILL_ON_CASTER;
}

bool isCooling(Skill skill) {
    return CoolingManager::isCoolingByName(CoolingManager::skillName(skill.sid()));
}

bool lacksMana(Skill skill) {
    return myRole().fight().mp() < skill.cut_mp();
}

std::optional<Skill> choose(bool byHand) {
    // The order of the table is the ranking, as the first skill that passes is returned.
    for (const Skill skill : gameconfig::skillVO3()[myRole().category()]) {
        const LearntSkill* learnt = SkillModel::getInstance().skill_list.find(skill.sid());
        if (!learnt || !learnt->opened || (byHand && !skill.canclose())) continue;
        if (!isCooling(skill) && !lacksMana(skill) && isWorthUsing(skill)) return skill;
    }
    // Cool-down and mana are not tested here, so the caller has to do it. The result is empty if
    // the normal attack has no row.
    return gameconfig::skillVO().find(SkillModel::normalAttack());
}

void cast(Skill skill, SceneElement* target) {
    // Without a target the aim stays unset and the role does not turn, even if the caller passed
    // an enemy along.
    if (!needsTarget(skill)) target = nullptr;
    moxproto::p_actor aim;
    if (target) {
        const bool isPlayer = target->eletype == ElementsManager::TYPE_PLAYER;
        aim.set_type(isPlayer ? ElementsManager::TYPE_PLAYER : ElementsManager::TYPE_MONSTER);
        aim.set_id(target->id);
    }
    send::m_fight_attack_tos(skill.sid(), aim);
    CoolingManager::startSkillCooling(skill.sid(), skill.cd_time());
    CombatEffects::showCast(ElementsManager::getMyPlayer(), skill.sid(), target);
}

}  // namespace Casting
