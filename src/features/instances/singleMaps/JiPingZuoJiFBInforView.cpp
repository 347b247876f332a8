/*
 * Fills the side panel from two watched DungeonModel values: endTime drives the clock, and run
 * rewrites the kill lines.
 */
#include "features/instances/singleMaps/JiPingZuoJiFBInforView.h"

#include "features/instances/dungeon/DungeonModel.h"

void JiPingZuoJiFBInforView::build() {
    placeTimeLine();
    auto& model = DungeonModel::getInstance();
    watch(model.endTime, &JiPingZuoJiFBInforView::updateTime);
    watch(model.run, [this](const InstanceRun& run) { setHtml("kills", killLines(run.monsters)); });
}
