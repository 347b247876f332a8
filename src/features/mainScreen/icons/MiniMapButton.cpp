/*
 * Draws the current map's name with a green or red word for its safety, and turns a tap into the
 * map panel or a route of another feature. The texts are read afresh from the global state and the
 * map tables on each redraw. The guide tip is held by a handle, so that a tap or a newer tip can
 * take it away.
 */
#include "features/mainScreen/icons/MiniMapButton.h"

#include "config/InstanceMaps.h"
#include "config/derived/Maps.h"
#include "features/mainScreen/icons/IconHooks.h"
#include "game/scene/MapRules.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "tables/mapClientVO.h"
#include "tables/mapServerVO.h"
#include "ui/basics/Colors.h"
#include "ui/controls/Buttons.h"
#include "ui/notices/GuideTip.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/notices/Tips.h"

namespace {

constexpr int64_t MAP_WITHOUT_PRACTICE = CROSS_ESCORT_MAP_ID;
constexpr int64_t FORCED_PEACE = 0;
constexpr float NAME_MARGIN = 16;

// A map with no row in the table counts as dangerous, like one whose forced mode is not 0.
bool isSafe(int64_t mapId) {
    const auto row = gameconfig::mapServerVO().find(mapId);
    return row && row->force_pk_mode() == FORCED_PEACE;
}

std::string_view stateOf(bool safe) {
    return safe ? "安全" : "危险";
}

}  // namespace

void MiniMapButton::build() {
    place("smallMapBtn", ui::newCustomButton("#mainui/mapbj.png", [this] { click(); }));
    showMap();
    listen<EventType::CHANGED_MAP>(&MiniMapButton::showMap);
}

// Runs on build, on a change of map and on a safe-area notice. `mapAhead_` lets the portals' loop
// run only when the map's id differs from the last one, so a notice on the same map just sets the
// texts again.
void MiniMapButton::showMap() {
    const MapRecord& map = gameGlobal().map;
    Label& name = setText("mapname", map.name);
    ui::shrinkToFit(name, getWidth() - NAME_MARGIN);
    const bool safe = isSafe(map.mapId);
    Label& state = setText("mapstate", std::string(stateOf(safe)), safe ? ui::color::green : ui::color::red);
    // What the corner shows in the maps that the portals lead to, rasterised while this one is shown.
    if (std::exchange(mapAhead_, map.mapId) == map.mapId) return;
    for (const auto& exit : gameconfig::mapTransferByMap()[map.mapId]) {
        if (const auto next = gameconfig::mapClientVO().find(exit.childMapId())) {
            Label::prepareAhead(next->mapName(), name.getStyle());
            Label::prepareAhead(stateOf(isSafe(next->mapId())), state.getStyle());
        }
    }
}

// `inSafeArea` decides only the notice; the corner's word follows the map's row.
void MiniMapButton::updateForNotifySafeArea(bool inSafeArea) {
    showMap();
    if (inSafeArea && gameGlobal().map.mapId != MAP_WITHOUT_PRACTICE) NotifyOnScreen::add("进入安全区域,挂机修练开启");
}

void MiniMapButton::click() {
    if (GameUtil::isInPlotFBMap(gameGlobal().map.mapId)) return ui::showTip("当前为剧情副本，不可打开地图！");
    removeGuideTipAni();
    // The routes are tried in order, and the first to return true takes the tap, so the panel
    // stays shut. The tip is already gone by then, whichever way the tap goes.
    for (const auto& route : iconHooks().miniMapRoutes) {
        if (route()) return;
    }
    openPanel(EventType::OPEN_CLOSE_MAP_PANEL);
}

void MiniMapButton::removeGuideTipAni() {
    ui::removeSelf(guideTip_);
}

void MiniMapButton::createGuideTip() {
    removeGuideTipAni();
    guideTip_ =
        place("mapGuide", ui::newGuideTip({.dir = 5, .say = "点击打开小地图", .keepsClear = true, .target = *this}));
    dataGlobal().isGuideOpenMapPanel = true;
}
