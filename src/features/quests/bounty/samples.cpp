/*
 * Supplies the gallery with the bounty panel in its offered and finished states.
 */
#include "gallery/Samples.h"
#include "config/MissionConstant.h"
#include "features/quests/mission/MissionEvents.h"

namespace gallery {
namespace {

OpenCloseRequest bounty(int status) {
    auto mission = std::make_shared<MissionVO>();
    mission->id = 85100001;
    mission->currentStatus = status;
    // Six stars keep the guide at the refresh button, and three of ten runs done leave seven.
    mission->star = 6;
    mission->maxTimes = 10;
    mission->succTimes = 3;
    return {.options = MissionPtr(mission)};
}

const Samples bountySamples{
    {.name = "MissionTaskLoopView", .request = bounty(MissionConstant::STATUS_ACCEPT)},
    {.name = "MissionTaskLoopView.finished", .request = bounty(MissionConstant::STATUS_FINISH)},
};

}  // namespace
}  // namespace gallery
