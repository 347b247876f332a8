/*
 * Registers the controller and binds its panel to the merchant's open-close event.
 */
#include "features/forge/jeweler/JewelerController.h"

#include "features/forge/jeweler/JewelerView.h"

FEATURE_ENTRY(JewelerController)

void JewelerController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_JEWELER_VIEW, {.atlases = {"gemstone"}});
}
