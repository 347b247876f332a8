/*
 * Ties the smelting window to its event and names the two atlases it needs.
 */
#include "features/forge/smelt/SmeltController.h"

#include "features/forge/smelt/SmeltEvents.h"
#include "features/forge/smelt/SmeltPanel.h"

FEATURE_ENTRY(SmeltController)

void SmeltController::init() {
    panel_.opensOn(events::OPEN_CLOSE_SMELT_VIEW, {.atlases = {"forge", "equipicon"}});
}
