/*
 * Lists the gallery's samples of the 3v3 windows, each with the pushed messages, taps or map that
 * bring its view into the state to be shown. Taps go through the real buttons, while the pushes
 * feed a view its data directly.
 */
#include "gallery/Samples.h"
#include <fmt/format.h>

#include "config/InstanceMaps.h"
#include "devserver/core/Server.h"
#include "proto/cross_4v4.pb.h"

namespace gallery {
namespace {

// Puts the player and one ally on team 7 against three on team 8, so the two sides differ in
// number. The end is given as a moment, 100 seconds after the server's present time, as the
// panel's clock expects.
void roster(LocalWorld& world) {
    world.push<moxproto::m_cross_4v4_map_info_toc>(fmt::format(
        "left_seconds: {} role_list {{ role_id: {} team_id: 7 }} role_list {{ role_id: 2 team_id: 7 }} role_list {{ "
        "role_id: 4 team_id: 8 }} role_list {{ role_id: 5 team_id: 8 }} role_list {{ role_id: 6 team_id: 8 }}",
        world.server().calendar().now() + 100, world.player().id));
    world.settle();
}

const Samples threeVsThreeSamples{
    {.name = "CSThreeVsThreeView.team",
     .view = "CSThreeVsThreeView",
     .then =
         [](LocalWorld& world) {
             world.tap("创建战队");
             world.settle();
         }},
    {.name = "BattleTeamListView",
     .then = pushing<moxproto::m_cross_4v4_team_info_toc>(
         "team_list { team_id: 5 team_name: '霜刃的战队' member_num: 2 } team_list { team_id: 6 team_name: "
         "'烬歌的战队' member_num: 1 team_status: 1 } team_list { team_id: 7 team_name: '寒鸦的战队' member_num: 3 }")},
    {.name = "CSThreeVsThreeInfoView", .map = CROSS_3V3_MAP_ID, .then = roster},
    {.name = "CSThreeVsThreeInfoView.shown",
     .view = "CSThreeVsThreeInfoView",
     .map = CROSS_3V3_MAP_ID,
     .then =
         [](LocalWorld& world) {
             roster(world);
             world.tap("taskTab");
             world.advance(1.1);
         }},
    {.name = "CSTVTFinishView",
     .open = pushing<moxproto::m_cross_4v4_game_end_toc>(
         "result: 2 reward_score: 30 reward_exp: 100000 prop_list { prop_id: 22700101 }")},
};

}  // namespace
}  // namespace gallery
