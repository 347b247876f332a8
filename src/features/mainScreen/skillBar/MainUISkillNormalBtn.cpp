/*
 * Turns a touch on the attack picture into a normal strike or a search for a target. The touch
 * handler only animates the press and passes the way from first to last point on to `release`,
 * which makes the choice. A newly found target is recorded in the global state, and while
 * auto-fight runs the attack itself is left to it.
 */
#include "features/mainScreen/skillBar/MainUISkillNormalBtn.h"

#include "game/battle/BattleEvents.h"
#include "game/battle/BattleModule.h"
#include "game/battle/Targeting.h"
#include "game/role/SkillModel.h"
#include "game/scene/ElementsManager.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"
#include "ui/basics/Nodes.h"
#include "ui/notices/Tips.h"

namespace {

constexpr float LEAST_SWIPE = 10, MAIN_UI_SKILL_NORMAL_BTN_PRESS_SECONDS = 0.05f, PRESSED_SCALE = 0.95f;
constexpr int CIRCLE_PLAYERS = 1, CIRCLE_MONSTERS = 2;

void goFor(SceneElement& target) {
    dataGlobal().firstKillTarget = {target.eletype, target.id};
    if (!BattleModule::isAutoFight()) SkillModule::manulAttack(target);
}

void seekMonster() {
    if (SceneElement* monster = ElementsManager::getRandomMonster(true)) return goFor(*monster);
    ui::showTip("找不到怪物");
    ElementsManager::getMyPlayer().addLightCircle(CIRCLE_MONSTERS);
}

// A player other than the locked one is gone for without a ring. If the search gives the locked
// player again, he is attacked by hand unless auto-fight runs, and the ring is drawn. If it gives
// nobody, the ring is drawn too, and the tip comes only when the selection has no player either.
void seekPlayer() {
    SceneElement* player = ElementsManager::getRandomPlayer(true);
    if (!player) {
        if (!ElementsManager::getOnePlayerTargetBySel()) ui::showTip("找不到玩家");
    } else if (player != ElementsManager::lockedTarget().get()) {
        return goFor(*player);
    } else if (!BattleModule::isAutoFight()) {
        SkillModule::manulAttack(*player);
    }
    ElementsManager::getMyPlayer().addLightCircle(CIRCLE_PLAYERS);
}

}  // namespace

MainUISkillNormalBtn::MainUISkillNormalBtn(float size) : Node({size, size}) {
    setAnchorPoint(anchor::CENTER);
    Sprite& face = ui::addChild(*this, ui::newSpr("#common/skillnormalBtn.png"), {size - 108, 88});
    face.setName("normalAttack");
    // The running scale is stopped first, so that a quick release does not leave two actions
    // pulling at the same node.
    const auto scaleTo = [this](float scale) {
        stopAllActions();
        runAction(act::scaleTo(MAIN_UI_SKILL_NORMAL_BTN_PRESS_SECONDS, scale));
    };
    face.setTouchHandler({.began =
                              [scaleTo](const Touch&) {
                                  scaleTo(PRESSED_SCALE);
                                  return true;
                              },
                          .ended =
                              [this, scaleTo](const Touch& touch) {
                                  scaleTo(1);
                                  release(touch.location - touch.start);
                              },
                          .cancelled = [scaleTo](const Touch&) { scaleTo(1); }});
}

void MainUISkillNormalBtn::release(Vec2 swipe) {
    // The sum of both distances decides: (4, 5) makes 9 and is a tap, (4, -6) makes 10 and seeks a
    // monster. A longer move with y exactly 0 does nothing.
    if (std::abs(swipe.x) + std::abs(swipe.y) < LEAST_SWIPE) {
        dispatchEvent<EventType::SKILL_START>(SkillModel::normalAttack());
    } else if (swipe.y < 0) {
        seekMonster();
    } else if (swipe.y > 0) {
        seekPlayer();
    }
}
