/*
 * Ties the handbook's panel to its open-close event, together with the plist that it is opened
 * with.
 */
#include "features/quests/handbook/NewerGuideController.h"

#include "features/quests/handbook/NewerGuideView.h"

FEATURE_ENTRY(NewerGuideController)

void NewerGuideController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_NEWER_GUIDE_VIEW, "allPlist/newerGuide.plist");
}
