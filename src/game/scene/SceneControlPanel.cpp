/*
 * Draws a stick whose knob follows the finger and turns its offset from the centre into a steering
 * direction for the own role. Each touch ends in release, which centres the knob and stops the
 * role if the stick was leading it.
 */
#include "game/scene/SceneControlPanel.h"

#include "engine/Sprite.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/Grid.h"
#include "game/scene/MapInput.h"

namespace {

constexpr float SIDE = 180, KNOB_TRAVEL = 46, DEAD_ZONE = 14;
constexpr int RESTING_OPACITY = 215;

}  // namespace

SceneControlPanel::SceneControlPanel() : Node({SIDE, SIDE}) {
    setName("joystick");
    setAnchorPoint(anchor::CENTER);
}

void SceneControlPanel::build() {
    add<Sprite>("scene/stickBase.png").setPosition(getCenter());
    for (int quarter = 0; quarter < 4; ++quarter) {
        Node& spoke = add<Node>();
        spoke.setPosition(getCenter());
        spoke.setRotation(90.f * static_cast<float>(quarter));
        // The arrow sits 52 to the right on a node that is turned by quarters, which spreads the
        // four round the centre.
        spoke.add<Sprite>("scene/stickArrow.png").setPositionX(KNOB_TRAVEL + 6);
    }
    add<Sprite>("scene/stickRim.png").setPosition(getCenter());
    knob_ = &add<Sprite>("scene/stickKnob.png");
    release();
    setTouchHandler({.began =
                         [this](const Touch& touch) {
                             push(touch.location);
                             return true;
                         },
                     .moved = [this](const Touch& touch) { push(touch.location); },
                     .ended = [this](const Touch&) { release(); },
                     .cancelled = [this](const Touch&) { release(); }});
}

// Leaving the stage in mid-push would otherwise leave the role steering.
void SceneControlPanel::onExit() {
    release();
}

void SceneControlPanel::push(Vec2 world) {
    const Vec2 offset = convertToNodeSpace(world) - getCenter();
    const float length = offset.length();
    // Keeps the direction but caps the distance: an offset of (60, 80) is 100 long and becomes
    // (27.6, 36.8).
    knob_->setPosition(getCenter() + (length > KNOB_TRAVEL ? offset * (KNOB_TRAVEL / length) : offset));
    setOpacity(255);
    if (length < DEAD_ZONE) return ElementsManager::getMyPlayer().steer(std::nullopt);
    // Automation is ended once per hold, on first leaving the dead zone; sliding back through it
    // does not repeat this.
    if (!std::exchange(held_, true)) MapInput::takeOver();
    ElementsManager::getMyPlayer().steer(directionOf(offset));
}

void SceneControlPanel::release() {
    knob_->setPosition(getCenter());
    setOpacity(RESTING_OPACITY);
    MyPlayer* me = ElementsManager::justGetMyPlayer();
    // Also runs from build, when nothing is held and there may be no role yet.
    if (std::exchange(held_, false) && me) me->steer(std::nullopt);
}
