/*
 * Opens the map panel through its opener while none is up. Once one is up, any request, to open as
 * well as to close, shrinks it into the top right corner and then closes it. A request that comes
 * during the shrink is dropped, as the tagged action is still running.
 */
#include "features/quests/map/MapController.h"

#include "engine/Action.h"
#include "features/quests/map/MapPanel.h"
#include "runtime/screen/VisibleRect.h"
#include "ui/basics/Nodes.h"

FEATURE_ENTRY(MapController)

namespace {

struct Shrink {
    float seconds;
    float scale;
};
constexpr Shrink ON_SECOND_OPEN{0.8f, 0.2f}, ON_CLOSE{0.5f, 0.05f};
constexpr Vec2 CORNER_INSET{30, 30};
constexpr int SHRINK_TAG = 1;

}  // namespace

void MapController::init() {
    panel_.define({.atlases = {"allPlist/map.plist"}});
    listenPanel(this, EventType::OPEN_CLOSE_MAP_PANEL,
                [this](const OpenCloseRequest& request) { openCloseMapView(request); });
    vipTip_.opensOn(EventType::OPEN_CLOSE_TIPS_VIP_VIEW, {.whenOpen = WhenOpen::Close});
}

void MapController::openCloseMapView(const OpenCloseRequest& request) {
    MapPanel* panel = panel_.get();
    if (!panel) return panel_.handle(request);
    if (panel->hasAction(SHRINK_TAG)) return;

    panel->removeChildByName(ui::BACKDROP);
    const auto [seconds, scale] = request.opens() ? ON_SECOND_OPEN : ON_CLOSE;
    // The move runs in the parent's coordinates, so the screen's corner is converted to them.
    const Vec2 corner = panel->getParent()->convertToNodeSpace(VisibleRect::rightTop() - CORNER_INSET);
    panel->runAction(act::sequence(act::parallel(act::scaleTo(seconds, scale), act::moveTo(seconds, corner)),
                                   act::call(guard([this] { panel_.close(); }))),
                     SHRINK_TAG);
}
