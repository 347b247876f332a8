/*
 * Ties the inheritance window to its open-close event, naming the atlases that it opens with.
 */
#include "features/forge/inherit/InheritController.h"

#include "features/forge/inherit/InheritEvents.h"
#include "features/forge/inherit/InheritPanel.h"

FEATURE_ENTRY(InheritController)

void InheritController::init() {
    panel_.opensOn(events::OPEN_CLOSE_INHERIT_VIEW, {.atlases = {"forge", "equipicon"}});
}
