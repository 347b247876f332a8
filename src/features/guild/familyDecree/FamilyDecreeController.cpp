/*
 * Binds the token panel to its open and close event, with the family atlas, and lets
 * FamilyController::mayOpenDecree() decide whether a request may open it.
 */
#include "features/guild/familyDecree/FamilyDecreeController.h"

#include "features/guild/FamilyController.h"
#include "features/guild/familyDecree/FamilyDecreeView.h"

FEATURE_ENTRY(FamilyDecreeController)

void FamilyDecreeController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_FAMILY_DECREE_VIEW,
                   {.atlases = {"allPlist/family.plist"},
                    .gate = [](const OpenCloseRequest&) { return FamilyController::mayOpenDecree(); }});
}
