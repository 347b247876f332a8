/*
 * Sorts a touch into a tap on an element, a walk to a ground cell, or steering by a finger held
 * down. A press on an element ends in pick and leaves finger_ unset, so later moves of that touch
 * do nothing. A press on the ground starts a walk and the per-frame update, which takes over the
 * steering once the hold time has passed.
 */
#include "game/scene/MapInput.h"

#include "game/animation/Effects.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/Grid.h"
#include "game/scene/LockedTarget.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/SceneView.h"
#include "game/scene/SkillModule.h"
#include "game/scene/Travel.h"
#include "runtime/Hook.h"
#include "runtime/state/GameGlobal.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr float HOLD_SECONDS = 0.3f;

}  // namespace

MapInput::MapInput() {
    setTouchHandler({.began =
                         [this](const Touch& touch) {
                             // Without a grid there is no map to act on, so the touch is declined.
                             if (!SceneView::getInstance().grid()) return false;
                             press(touch.location);
                             return true;
                         },
                     .moved =
                         [this](const Touch& touch) {
                             if (finger_) finger_ = touch.location;
                         },
                     .ended = [this](const Touch&) { release(); },
                     .cancelled = [this](const Touch&) { release(); },
                     .anywhere = true});
}

void MapInput::takeOver() {
    PanelsAhead::chosen(nullptr);
    SkillModule::forceWay();
    sceneHooks().manualControl.emit();
}

void MapInput::pick(SceneElement& element) {
    // The handlers below may destroy the element; the handle tells whether it still exists when
    // the pick is announced.
    const Handle<SceneElement> picked(element);
    if (element.eletype == ElementsManager::TYPE_NPC) {
        takeOver();
        // Must follow takeOver, which resets the chosen element to null.
        PanelsAhead::chosen(&element);
        // Captures the id and not the element, which may be gone when the walk ends.
        SkillModule::walkUpThen(element.mdata.pos, [id = element.id] { GameUtil::openNpcTalk(id); });
    } else if (element.eletype == ElementsManager::TYPE_DROP) {
        takeOver();
        ElementsManager::getMyPlayer().runToPoint(element.mdata.pos);
    } else if (element.isCollect) {
        takeOver();
        callHook(sceneHooks().send_Collect, element.mdata.typeid_, &element);
    } else if (getActor(element.eletype, element.id) && !sceneHooks().asksFirst(element)) {
        ElementsManager::lockTarget(element);
    }
    if (picked) sceneHooks().elementPicked.emit(element);
}

void MapInput::press(Vec2 point) {
    SceneView& view = SceneView::getInstance();
    if (SceneElement* element = view.elementAt(point)) return pick(*element);

    takeOver();
    const auto path = SkillModule::walkToGround(view.cellAt(point));
    if (path && !path->empty())
        AnimationManager::showEffect("click", view.lowLayer(),
                                     {.position = gridToPixel_22(path->front()), .loop = false});
    // Set even if no path was found, so holding the finger still steers the role.
    finger_ = point;
    heldSeconds_ = 0;
    scheduleUpdate();
}

void MapInput::update(float dt) {
    heldSeconds_ += dt;
    if (!finger_ || heldSeconds_ < HOLD_SECONDS) return;
    SceneView& view = SceneView::getInstance();
    MyPlayer& me = view.myPlayer();
    // Converted anew each frame, because the role moves on while the finger may rest.
    const Vec2 pixels = view.map().convertToNodeSpace(*finger_) - me.getPosition();
    const Vec2 cells{pixels.x / MapRecord::TILE_WIDTH, pixels.y / MapRecord::TILE_HEIGHT};
    // Measured in tiles: a finger half a tile away stops the role, one two tiles to the side leads
    // it there.
    me.steer(cells.length() < 1 ? std::nullopt : std::optional(directionOf(cells)));
}

void MapInput::release() {
    // Only steering is stopped. After a tap of 0.2 seconds the walk begun in press goes on.
    if (finger_ && heldSeconds_ >= HOLD_SECONDS) ElementsManager::getMyPlayer().steer(std::nullopt);
    finger_.reset();
    unscheduleUpdate();
}
