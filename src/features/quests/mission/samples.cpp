/*
 * Lists gallery samples for the quest screens: a role is set up on the local server at a chosen
 * mission, then a tap, a pushed update or an opened panel brings the view up.
 */
#include "devserver/domains/Quests.h"

#include "features/quests/mission/MissionEvents.h"
#include "features/quests/mission/MissionModel.h"
#include "gallery/Samples.h"
#include "gallery/Screen.h"
#include "proto/mission.pb.h"
#include "runtime/events/Dispatcher.h"

namespace gallery {
namespace {

// The id is captured by value because the server runs the lambda after this function has returned.
RoleChoice before(int64_t missionId, int level = 130) {
    return {.level = level, .prepare = [missionId](devserver::Server& server, devserver::Player& player) {
                server.domain<devserver::Quests>().skipTo(player, missionId);
            }};
}

template <EventType Panel>
void openOnMainMission(LocalWorld&) {
    openPanel<Panel>(missionModel().getMainMission());
}

// Changes a copy of the server's quest, so its own record keeps its state. The first listener's
// count of 130 must match the text looked for below, or the line is not found and no tap follows.
void showWays(LocalWorld& world) {
    moxproto::m_mission_update_toc update;
    auto& quest = *update.add_update_mission_list() = *devserver::Quests::find(world.player(), 10000170);
    quest.set_current_status(MissionConstant::STATUS_INDO);
    quest.mutable_listener_list(0)->set_current_num(130);
    world.push(update);
    // The line brings its ways; an update of the quest whose line was chosen before brings them by itself.
    if (screen::findTappable("更上层楼 130/150")) world.tap("更上层楼 130/150");
}

const Samples missionSamples{
    {.name = "MainUIMissionView", .role = before(10000169), .then = [](LocalWorld& world) { world.tap("押送囚犯 "); }},
    {.name = "MainUIMissionView.ways", .view = "MissionWaysView", .role = before(10000170), .open = showWays},
    {.name = "MissionView",
     .role = before(10000128, 300),
     .open = openOnMainMission<EventType::OPEN_CLOSE_MISSION_VIEW>},
    {.name = "MissionAcceptView",
     .role = before(MissionConstant::FIRST_BOUNTY_MISSION_ID),
     .open = openOnMainMission<EventType::OPEN_CLOSE_MISSION_ACCEPT_VIEW>},
};

}  // namespace
}  // namespace gallery
