/*
 * Gives the forge its gem page through two hooks: a factory that builds a new view at each call,
 * and the list of its pictures.
 */
#include "features/forge/slotGems/SlotGemsController.h"

#include "features/forge/ForgeHooks.h"
#include "features/forge/slotGems/GemstoneView.h"

FEATURE_ENTRY(SlotGemsController)

void SlotGemsController::init() {
    forgeHooks().gemPage = [](const OpenCloseRequest&) -> std::unique_ptr<Node> {
        return std::make_unique<GemstoneView>();
    };
    forgeHooks().gemPagePictures = GemstoneView::picturesAhead;
}
