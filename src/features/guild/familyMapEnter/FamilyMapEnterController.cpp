/*
 * Ties the entry panel to its open-close event and names the atlas it is opened with.
 */
#include "features/guild/familyMapEnter/FamilyMapEnterController.h"

#include "features/guild/familyMapEnter/FamilyMapEnterView.h"

FEATURE_ENTRY(FamilyMapEnterController)

void FamilyMapEnterController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_FAMILY_MAP_ENTER_VIEW, {.atlases = {"allPlist/activitycommon.plist"}});
}
