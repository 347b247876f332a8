/*
 * Registers one opener for the treasure-map directory under its open/close event, and shuts the
 * field-boss outline when a request opens the directory.
 */
#include "features/bosses/treasureMap/DaBaoNpcController.h"

#include "features/bosses/treasureMap/DaBaoNpcView.h"

FEATURE_ENTRY(DaBaoNpcController)

void DaBaoNpcController::init() {
    panel_.opensOn(
        EventType::OPEN_CLOSE_DABAONPC_VIEW,
        {.atlases = {"allPlist/bossHead.plist", "allPlist/activitycommon.plist", "allPlist/daBaoNpc.plist"}});
    // The directory and the field-boss outline take each other's place.
    listen<EventType::OPEN_CLOSE_DABAONPC_VIEW>([](const OpenCloseRequest& request) {
        // A request that closes the directory passes through here too and must leave the outline
        // alone.
        if (request.opens()) closePanel(EventType::OPEN_CLOSE_DABAOOUTLINE_VIEW);
    });
}
