#include "features/festival/petals/FlowerEffectController.h"

#include "features/festival/petals/FlowerEffectView.h"
#include "game/scene/SceneModule.h"

FEATURE_ENTRY(FlowerEffectController)

void FlowerEffectController::init() {
    effect_.opensOn(EventType::OPEN_CLOSE_FLOWER_EFFECT_VIEW,
                    {.gate = [this](const OpenCloseRequest& request) { return openCloseFlowerEffectView(request); },
                     .layer = LayerManager::sceneLayer,
                     .screenAnchor = anchor::BOTTOM_LEFT,
                     .onClosed = [this] { exists_ = false; }});
}

/// A rain plays unless one plays already, or the player has hidden the effects of skills or of the map.
bool FlowerEffectController::openCloseFlowerEffectView(const OpenCloseRequest&) {
    if (exists_ || SceneModule::isHideSkillEffect() || SceneModule::isHideMapEffect()) return false;
    exists_ = true;
    return true;
}

void FlowerEffectController::effectEnded() {
    exists_ = false;
    // Closed here rather than by the opening event, whose listeners hear only the rains asked for.
    effect_.close();
}
