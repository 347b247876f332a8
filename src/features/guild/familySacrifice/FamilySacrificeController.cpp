#include "features/guild/familySacrifice/FamilySacrificeController.h"

#include "features/guild/familySacrifice/FamilySacrificeView.h"
#include "runtime/screen/LayerManager.h"

namespace {

constexpr const char* ATLAS = "allPlist/familySacrifice.plist";

}  // namespace

FEATURE_ENTRY(FamilySacrificeController)

void FamilySacrificeController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_FAMILY_SACRIFICE_VIEW, {.atlases = {ATLAS}});
    reward_.define({.atlases = {ATLAS}, .layer = LayerManager::topLayer});
}

void FamilySacrificeController::openReward(int position) {
    reward_.close();
    reward_.open({.index = position});
}
