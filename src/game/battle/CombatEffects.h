#pragma once

#include <cstdint>

class Actor;
class SceneElement;

namespace moxproto {
class p_hurt;
}

/// What a fight looks like.
namespace CombatEffects {

/// The caster's movement and the skill's effects. A skill without a row is a plain blow.
void showCast(Actor& caster, int64_t sid, SceneElement* target);
/// The number or word that floats from the victim.
void showHurt(const moxproto::p_hurt& hurt, Actor& victim, const SceneElement* source);
/// Starts and ends the effects of an actor's buffs, as its record has them now.
void showBuffs(Actor& actor);
void showLevelUp(Actor& actor);

}  // namespace CombatEffects
