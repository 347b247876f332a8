/*
 * Feeds the server's reports on the devil island's maps into the model and ties each side panel to
 * the maps it belongs to. A report's handler stores it first and opens the panel only afterwards,
 * when the role stands on a matching map and the panel is not open yet. Closing a panel resets its
 * model field to an empty report.
 */
#include "features/crossServer/devilIsland/DevilIslandController.h"

#include "config/InstanceMaps.h"
#include "features/crossServer/CrossServerModel.h"
#include "features/crossServer/devilIsland/DevilIslandModel.h"
#include "features/crossServer/devilIsland/DevilIslandViews.h"
#include "game/scene/MapPanels.h"

FEATURE_ENTRY(DevilIslandController)

namespace {

DevilIslandModel& devilIslandControllerModel() {
    return DevilIslandModel::getInstance();
}

/// The safe house and the field share one side panel.
bool onIsland(int64_t mapId) {
    return mapId == DEVIL_ISLAND_MAP_ID || mapId == DEVIL_ISLAND_FIELD_MAP_ID;
}

}  // namespace

void DevilIslandController::init() {
    // A panel shows only what was reported while it stood.
    const auto forgetting = [](auto forget) {
        // Each panel gets the shared side panel rules and differs only in the model field that its
        // closing resets.
        PanelRules rules = FbBaseView::rules(CROSS_HUD_TOP);
        rules.onClosed = forget;
        return rules;
    };
    island_.define(forgetting([] { devilIslandControllerModel().mission.set({}); }));
    abyss_.define(forgetting([] { devilIslandControllerModel().abyss.set({}); }));
    thunder_.define(forgetting([] { devilIslandControllerModel().thunder.set({}); }));
    MapPanels::add(island_, onIsland);
    MapPanels::add(abyss_, MapPanels::ofMap(DEVIL_ABYSS_MAP_ID));
    MapPanels::add(thunder_, MapPanels::ofMap(THUNDER_LAND_MAP_ID));

    onMessage<moxproto::m_cross_devil_mission_toc>([this](const moxproto::m_cross_devil_mission_toc& reply) {
        devilIslandControllerModel().mission.set(reply);
        // A report that arrives while the role is on another map is stored but opens nothing; the
        // open check keeps repeated reports from opening the panel again.
        if (onIsland(CrossServerModel::currentMap()) && !island_.isOpen()) island_.open();
    });
    onMessage<moxproto::m_cross_devil_abyss_info_toc>([this](const moxproto::m_cross_devil_abyss_info_toc& reply) {
        devilIslandControllerModel().abyss.set(reply);
        if (CrossServerModel::currentMap() == DEVIL_ABYSS_MAP_ID && !abyss_.isOpen()) abyss_.open();
    });
    onMessage<moxproto::m_cross_devil_thunder_info_toc>([this](const moxproto::m_cross_devil_thunder_info_toc& reply) {
        devilIslandControllerModel().thunder.set(reply);
        if (CrossServerModel::currentMap() == THUNDER_LAND_MAP_ID && !thunder_.isOpen()) thunder_.open();
    });
}
