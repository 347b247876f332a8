#pragma once

class SceneElement;

/// The own role's fighting. TO_AUTO_FIGHT switches auto-fight and SKILL_START casts a skill.
///
/// Auto-fight also ends, with that event, when the role dies, teleports, changes maps or is sent on a walk.
namespace BattleModule {

bool isAutoFight();
void setAutoFight(bool on);
void toggleAutoFight();

/// The line that says the role is finding its way. It also comes and goes by itself with every automatic walk.
void showAutoWayTip(bool shown);

}  // namespace BattleModule

namespace SkillModule {

/// Locks the element, walks up to it and attacks until it is dead or the player does something else.
void manulAttack(SceneElement& target);
/// Ends such an attack.
void clearContinueTimer();

}  // namespace SkillModule
