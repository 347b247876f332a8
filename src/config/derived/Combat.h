#pragma once

#include "config/Index.h"
#include "tables/buffVO.h"
#include "tables/mSkillEffectVO2.h"
#include "tables/skillVO.h"

/// Skills and buffs.
namespace gameconfig {

/// `skillVO.effect_type`.
enum SkillEffectType : int64_t { SKILL_DAMAGES = 1, SKILL_HEALS = 2, SKILL_BUFFS = 3 };
/// `skillVO.target_type`.
enum SkillTargetType : int64_t { SKILL_ON_ENEMY = 1, SKILL_ON_CASTER = 2 };
/// The `buff_type` of buffs whose holder can neither walk nor strike.
inline constexpr int BUFF_TYPE_STUN = 201;
/// The no-fight protection: nobody may attack its holder. The no-fight token gives it.
inline constexpr int64_t NO_FIGHT_BUFF = 142000;

/// By class, its basic skills in the order of the skill list. The first is the normal attack.
const config::Groups<int64_t, skillVORow>& skillVO2();
/// The same by ascending `priority`.
const config::Groups<int64_t, skillVORow>& skillVO3();
/// By skill id, the effects that play when it is cast.
const config::Groups<int64_t, mSkillEffectVO2Row>& mobileSkillEffVO();
/// The scores that hold a skill's experience.
const std::set<int64_t>& scoreIdToSkillId();

/// One effect that a figure shows while it holds a buff.
struct BuffEffectSpec {
    std::string name;
    std::string action;
    double x = 0;
    double y = 0;
    bool loop = false;
    int order = 1;
    int needbend = 1;
    double scale = 1;
    int dir = 4;

    bool operator==(const BuffEffectSpec&) const = default;
};

/// By kind, its buffs in ascending id.
const config::Groups<int64_t, buffVORow>& buff_type();
/// By buff id, for the buffs that have effects.
const config::Groups<int64_t, BuffEffectSpec>& buff_eff_list();

}  // namespace gameconfig
