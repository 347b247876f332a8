/*
 * Registers the dragon's hub page, puts its two panels on the dragon maps and takes in the
 * server's state message. Each message goes into the model first, which the side panel watches.
 * The birth count is not fed that way: it gets its end time straight from here.
 */
#include "features/crossEvents/dragon/CsShenlongController.h"

#include "config/derived/CrossServer.h"
#include "features/crossEvents/dragon/CsShenlongModel.h"
#include "features/crossEvents/dragon/CsShenlongViews.h"
#include "features/crossServer/CrossHubTabs.h"
#include "game/scene/MapPanels.h"

FEATURE_ENTRY(CsShenlongController)

namespace {

constexpr float HUD_BELOW_TOP = 220, BIRTH_ABOVE_CENTRE = 300;

bool isDragonMap(int64_t mapId) {
    return gameconfig::cfg_cross_shenlong_map2().contains(mapId);
}

}  // namespace

void CsShenlongController::init() {
    CrossHubTabs::add(CrossHubTab::CS_SHENGLONG,
                      {.create = [](const OpenCloseRequest&) { return std::make_unique<CsShenlongLayer>(); },
                       .atlas = "allPlist/csshenlong.plist"});
    hud_.define(FbBaseView::rules(HUD_BELOW_TOP));
    MapPanels::add(hud_, isDragonMap);
    birth_.define({.atlases = {"allPlist/csshenlongfb.plist"},
                   .layer = LayerManager::topLayer,
                   .offset = {0, BIRTH_ABOVE_CENTRE}});
    MapPanels::add(birth_, isDragonMap, MapPanelCue::Owner);
    onMessage(&CsShenlongController::m_cross_shenlong_map_info_toc);
}

void CsShenlongController::m_cross_shenlong_map_info_toc(const moxproto::m_cross_shenlong_map_info_toc& reply) {
    CsShenlongModel::getInstance().data.set(reply);
    // Both values must be set, so a state with next_monster 0 leaves a running count as it is.
    if (reply.next_call_time() > 0 && reply.next_monster() > 0) onBirthCountDown(reply.next_call_time());
}

void CsShenlongController::onBirthCountDown(int64_t endTime) {
    // An open count only gets the new end. Otherwise it is opened and fetched again, since opening
    // may yield no view.
    if (auto* count = birth_.get()) return count->setEndTime(endTime);
    birth_.open();
    if (auto* count = birth_.get()) count->setEndTime(endTime);
}
