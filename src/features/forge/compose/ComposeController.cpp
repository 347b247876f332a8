/*
 * Ties the OPEN_CLOSE_NEWCOMPOSE_VIEW event to ComposePanel, naming the compose plist for it.
 */
#include "features/forge/compose/ComposeController.h"

#include "base/Text.h"
#include "features/forge/compose/ComposePanel.h"

FEATURE_ENTRY(ComposeController)

void ComposeController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_NEWCOMPOSE_VIEW, "allPlist/compose.plist");
}
