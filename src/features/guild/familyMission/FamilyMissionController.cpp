/*
 * Hands the mission page to the guild panel's hook and prepares the reward panel, which opens by
 * direct call instead of an event.
 */
#include "features/guild/familyMission/FamilyMissionController.h"

#include "features/guild/FamilyHooks.h"
#include "features/guild/familyMission/FamilyMissionView.h"
#include "runtime/screen/LayerManager.h"

FEATURE_ENTRY(FamilyMissionController)

void FamilyMissionController::init() {
    jobRewards_.define({.atlases = {"allPlist/family.plist"}, .layer = LayerManager::topLayer});
    familyHooks().missionPage = [] { return Node::make<FamilyMissionView>(); };
}

void FamilyMissionController::openJobRewards() {
    // A repeated call leaves the open panel alone.
    if (!jobRewards_.isOpen()) jobRewards_.open();
}
