/*
 * Sets up two panels that share one atlas: the main one answers an event, the reward box is opened
 * by a direct call with a position.
 */
#include "features/guild/familySacrifice/FamilySacrificeController.h"

#include "features/guild/familySacrifice/FamilySacrificeView.h"
#include "runtime/screen/LayerManager.h"

namespace {

constexpr const char* FAMILY_SACRIFICE_CONTROLLER_ATLAS = "allPlist/familySacrifice.plist";

}  // namespace

FEATURE_ENTRY(FamilySacrificeController)

void FamilySacrificeController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_FAMILY_SACRIFICE_VIEW, {.atlases = {FAMILY_SACRIFICE_CONTROLLER_ATLAS}});
    reward_.define({.atlases = {FAMILY_SACRIFICE_CONTROLLER_ATLAS}, .layer = LayerManager::topLayer});
}

void FamilySacrificeController::openReward(int position) {
    // A box already open is closed first, since the view reads its position only when constructed.
    reward_.close();
    reward_.open({.index = position});
}
