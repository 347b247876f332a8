/*
 * Hands calls on to the single BattleController, so that callers need not include its header.
 * Auto-fight is switched through the TO_AUTO_FIGHT event rather than by a direct call, but its
 * state is read straight from the controller.
 */
#include "game/battle/BattleModule.h"

#include "game/battle/BattleController.h"
#include "game/scene/SceneEvents.h"

bool BattleModule::isAutoFight() {
    return BattleController::getInstance().isAutoFight();
}

void BattleModule::setAutoFight(bool on) {
    dispatchEvent<EventType::TO_AUTO_FIGHT>({.value = on});
}

void BattleModule::toggleAutoFight() {
    setAutoFight(!isAutoFight());
}

void BattleModule::showAutoWayTip(bool shown) {
    BattleController::getInstance().showWayTip(shown);
}

void SkillModule::manulAttack(SceneElement& target) {
    BattleController::getInstance().attackByHand(target);
}

void SkillModule::clearContinueTimer() {
    BattleController::getInstance().stopAttack();
}
