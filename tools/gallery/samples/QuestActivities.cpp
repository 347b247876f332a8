#include "config/MissionConstant.h"
#include "features/quests/escort/EscortEvents.h"
#include "features/quests/mission/MissionEvents.h"
#include "gallery/Samples.h"
#include "proto/send_npc.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"

namespace gallery {
namespace {

constexpr int64_t PLAINS = 100003;

OpenCloseRequest bounty(int status) {
    auto mission = std::make_shared<MissionVO>();
    mission->id = 85100001;
    mission->currentStatus = status;
    mission->star = 6;
    mission->maxTimes = 10;
    mission->succTimes = 3;
    return {.options = MissionPtr(mission)};
}

const Samples samples{
    {.name = "MapPanel"},
    {.name = "MapPanel.field", .map = PLAINS, .then = [](LocalWorld& world) { world.tap("map"); }},
    {.name = "MapPanel.tutorial",
     .prepare = [](LocalWorld&) { dataGlobal().isGuideOpenMapPanel = true; },
     .tolerated = {"点击地面"}},
    {.name = "MissionTaskLoopView", .request = bounty(MissionConstant::STATUS_ACCEPT)},
    {.name = "MissionTaskLoopView.finished", .request = bounty(MissionConstant::STATUS_FINISH)},
    {.name = "NpcLeaderView", .request = {.npcid = 10000322}},
    {.name = "NpcEscortPrisonerCompleteView", .request = {.options = EscortRewardOptions{.isSwep = true}}},
    {.name = "NpcEscortPrisonerInfoView",
     .open = [](LocalWorld& world) { world.push<moxproto::m_send_npc_info_toc>("type: 1 level: 5 countdown: 600"); }},
};

}  // namespace
}  // namespace gallery
