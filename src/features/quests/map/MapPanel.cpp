/*
 * Fills the map window with a view of the current map and replaces that view with a new one on a
 * tab's selection and on CHANGED_MAP.
 */
#include "features/quests/map/MapPanel.h"

#include "features/quests/map/CurrentMapView.h"
#include "ui/tabs/TabBar.h"
#include "ui/windows/PanelsAhead.h"

namespace {

constexpr int VIP_PACKS_TAB = 2;

}  // namespace

void MapPanel::build() {
    setTitleTxt("地图");
    setCloseEvent(EventType::OPEN_CLOSE_MAP_PANEL);
    // The build places no view itself: the first comes from the tab's selection.
    place("tabs", ui::newTabBar({.labels = {"当前地图"}, .onSelect = [this](int) { onChannelChange(); }}));
    listen<EventType::CHANGED_MAP>(&MapPanel::onChannelChange);
}

void MapPanel::onChannelChange() {
    // The old view goes first, as its leaving ends the tutorial.
    removeChildByName("content");
    place("content", Node::make<CurrentMapView>(*this));
}

void TipsVipView::build() {
    setTitleTxt("提 示");
    place("buy",
          ui::opensPanel(ui::newGreen1Button("前往购买"), EventType::OPEN_CLOSE_VIP_VIEW, {.index = VIP_PACKS_TAB}));
}
