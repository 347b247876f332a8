/*
 * Fills a table of gallery samples for the map panel, the looping mission window and the escort
 * windows. Mission data goes in through the request, while the map samples change global state,
 * replace a map hook or dispatch an event. Those changes sit in callbacks, so they happen when a
 * sample runs and not when the table is built.
 */
#include "config/MissionConstant.h"
#include "features/quests/escort/EscortEvents.h"
#include "features/quests/map/MapHooks.h"
#include "features/quests/mission/MissionEvents.h"
#include "gallery/Samples.h"
#include "proto/send_npc.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"

namespace gallery {
namespace {

constexpr int64_t PLAINS = 100003, BATTLEFIELD = 10531;

// Gives one flag with a family's details and one whose details are left empty, so the battle map
// has both kinds to draw.
std::vector<CaptureFlag> flags() {
    return {{{.family_id = 6, .server_name = "S2", .family_name = "铁血盟"}, {24, 80}}, {{}, {84, 80}}};
}

// Runs while the table is built, so it must not read run-time state. Each call makes its own
// mission, here 3 of 10 times done, so the two samples that differ in status share no object.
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
    {.name = "MapPanel.battle",
     .map = BATTLEFIELD,
     .prepare = [](LocalWorld&) { mapHooks().getCrossGVGFlagsData = flags; },
     .then =
         [](LocalWorld& world) {
             // The time is read as this step runs, which keeps the boss's time 600 ahead of the
             // server time of that moment.
             dispatchEvent<EventType::HEFU_BOSS_INFO_CHNAGE>(
                 {BATTLEFIELD, {{1, 10030001, {54, 20}, gameGlobal().serverTime + 600}}});
             world.settle();
         }},
    {.name = "NpcLeaderView", .request = {.npcid = 10000322}},
    {.name = "NpcEscortPrisonerCompleteView", .request = {.options = EscortRewardOptions{.isSwep = true}}},
    {.name = "NpcEscortPrisonerInfoView",
     .open = [](LocalWorld& world) { world.push<moxproto::m_send_npc_info_toc>("type: 1 level: 5 countdown: 600"); }},
};

}  // namespace
}  // namespace gallery
