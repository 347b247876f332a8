/*
 * Attaches the "targetred" effect to the selected element and remembers that element's type and
 * id. Selection events lead to mark(), one event removes just the effect, and deselection or a
 * lost connection leads to releaseLastElement().
 */
#include "features/mainScreen/frame/TargetMarker.h"

#include "game/animation/Effects.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/MapRules.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/elements/SceneElement.h"
#include "ui/basics/Nodes.h"

TargetMarker::TargetMarker(TargetMarkerOptions options) : options_(options) {
    listen<EventType::SELECT_ELEMENT_CHANGED>(&TargetMarker::mark);
    listen<EventType::SELECT_ELEMENT_EFF_REMOVE>([this] { ui::removeSelf(targetMarker_); });
    listenAny({EventType::UNSELECT_ELEMENT_CHANGED, EventType::GAME_NET_DISCONNECT}, &TargetMarker::releaseLastElement);
}

void TargetMarker::mark(const SelectedElement& target) {
    // A repeated selection of the same element ends here, so its effect is not restarted.
    if (target.elementType == lastElementType_ && target.elementId == lastElementId_) return;
    lastElementType_ = target.elementType;
    lastElementId_ = target.elementId;
    SceneElement* element = ElementsManager::getElement(lastElementType_, lastElementId_);
    if (!element) return;

    Vec2 offset;
    if (options_.highlightsElement) {
        element->handleEementEffect(false);
        if (element->mdata.typeid_ != 0) offset = GameUtil::getMonseterOffXY(element->mdata.typeid_, element->dir);
    }
    ui::removeSelf(targetMarker_);
    element->setSelNum(1);
    targetMarker_ =
        AnimationManager::showEffect("targetred", *element, {.position = offset, .zOrder = SceneElement::Z_GROUND});
    element->targeterEffect = targetMarker_;
}

void TargetMarker::releaseLastElement() {
    // The element is looked up again by type and id, since it may have left the scene; null only
    // skips the call.
    SceneElement* element = ElementsManager::getElement(lastElementType_, lastElementId_);
    if (element && options_.highlightsElement) element->handleEementEffect(true);
    // Clearing the pair lets mark() accept the same element next time instead of taking it for a
    // repeat.
    lastElementType_ = 0;
    lastElementId_ = 0;
}
