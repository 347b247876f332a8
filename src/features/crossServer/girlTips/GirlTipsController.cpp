/*
 * Turns each open request into a new GirlTipsView on the window layer. The controller keeps no
 * pointer to it: several hints can stand at once, and each removes itself on a touch or the back
 * key.
 */
#include "features/crossServer/girlTips/GirlTipsController.h"

#include "runtime/screen/LayerManager.h"
#include "runtime/screen/PanelManager.h"
#include "ui/basics/Nodes.h"

FEATURE_ENTRY(GirlTipsController)

void GirlTipsController::init() {
    listen<EventType::OPEN_CLOSE_GIRL_TIPS_VIEW>([](const OpenCloseRequest& request) {
        if (!request.opens()) return;
        // In front of the panels open now, as the newest window.
        ui::addCentered(LayerManager::windowLayer(),
                        std::make_unique<GirlTipsView>(optionsOf<EventType::OPEN_CLOSE_GIRL_TIPS_VIEW>(request)),
                        PanelManager::getNextOrder());
    });
}
