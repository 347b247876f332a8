/*
 * Shows the time and the first kill line of the current run, and starts the countdown to quitting
 * once SoloModel calls the run complete.
 */
#include "features/instances/treasureHunter/TreasureHunterFBMsgView.h"

#include "features/instances/dungeon/DungeonController.h"
#include "features/instances/solo/SoloModel.h"

void TreasureHunterFBMsgView::build() {
    placeTimeLine({.prefix = "副本时间：", .format = GameUtil::getFormatTimes2, .timeColor = ui::color::white});
    watch(DungeonModel::getInstance().endTime, &TreasureHunterFBMsgView::updateTime);
    watch(DungeonModel::getInstance().run, [this](const InstanceRun& run) {
        // Taking one element from an empty span is undefined, hence the 0.
        setHtml("kills", killLines(std::span(run.monsters).first(run.monsters.empty() ? 0 : 1)));
        if (SoloModel::isComplete(run)) startClosingCount({.leave = DungeonController::requestQuitFB});
    });
}
