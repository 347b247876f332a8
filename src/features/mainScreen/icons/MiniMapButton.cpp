#include "features/mainScreen/icons/MiniMapButton.h"

#include "config/InstanceMaps.h"
#include "features/mainScreen/icons/IconHooks.h"
#include "game/scene/MapRules.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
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

}  // namespace

void MiniMapButton::build() {
    place("smallMapBtn", ui::newCustomButton("#mainui/mapbj.png", [this] { click(); }));
    showMap();
    listen<EventType::CHANGED_MAP>(&MiniMapButton::showMap);
}

void MiniMapButton::showMap() {
    const MapRecord& map = gameGlobal().map;
    ui::shrinkToFit(setText("mapname", map.name), getWidth() - NAME_MARGIN);
    const auto row = gameconfig::mapServerVO().find(map.mapId);
    const bool safe = row && row->force_pk_mode() == FORCED_PEACE;
    setText("mapstate", safe ? "安全" : "危险", safe ? ui::color::green : ui::color::red);
}

void MiniMapButton::updateForNotifySafeArea(bool inSafeArea) {
    showMap();
    if (inSafeArea && gameGlobal().map.mapId != MAP_WITHOUT_PRACTICE) NotifyOnScreen::add("进入安全区域,挂机修练开启");
}

void MiniMapButton::click() {
    if (GameUtil::isInPlotFBMap(gameGlobal().map.mapId)) return ui::showTip("当前为剧情副本，不可打开地图！");
    ui::removeSelf(guideTip_);
    for (const auto& route : iconHooks().miniMapRoutes) {
        if (route()) return;
    }
    openPanel(EventType::OPEN_CLOSE_MAP_PANEL);
}

void MiniMapButton::createGuideTip() {
    guideTip_ = place("mapGuide", ui::newGuideTip({.dir = 5, .say = "点击打开小地图"}));
    dataGlobal().isGuideOpenMapPanel = true;
}
