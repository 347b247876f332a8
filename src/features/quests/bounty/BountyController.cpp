/*
 * Opens the bounty panel on its event, with its atlas, gated on the request.
 */
#include "features/quests/bounty/BountyController.h"

#include "features/quests/bounty/MissionTaskLoopView.h"
#include "features/quests/mission/MissionEvents.h"

FEATURE_ENTRY(BountyController)

namespace {

// True when the request carries this event's options, which the panel's constructor reads its
// mission from.
bool namesBounty(const OpenCloseRequest& request) {
    return optionsOf<EventType::OPEN_CLOSE_MISSION_TASK_LOOP_VIEW>(request) != nullptr;
}

}  // namespace

void BountyController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_MISSION_TASK_LOOP_VIEW,
                   {.atlases = {"allPlist/jingYanRenWu.plist"}, .gate = namesBounty});
}
