#include "gallery/Samples.h"

#include "devserver/domains/GameMaster.h"
#include "proto/cross_climb.pb.h"

namespace gallery {
namespace {

constexpr int64_t FLOOR_7 = 60817;
constexpr int64_t HOUR_LEFT_SECONDS = 1800;

/// The tower's hour ends in half an hour, as the map tells on arrival: the side panel counts down to it.
void tellTheHour(LocalWorld& world) {
    tellTimeLeft(world, HOUR_LEFT_SECONDS);
}

void publishRoute(LocalWorld& world) {
    world.push<moxproto::m_cross_climb_points_toc>(
        "point { floor: 1 id: 1 } point { floor: 2 id: 2 } point { floor: 3 id: 4 } point { floor: 4 id: 5 } "
        "point { floor: 5 id: 6 } point { floor: 6 id: 7 } point { floor: 7 id: 3 } point { floor: 8 id: 8 }");
    world.push<moxproto::m_cross_climb_rank_toc>(
        R"(list { rank: 1 server_name: "cn_S2_霜原" role_name: "霜刃" floor: 17 }
        list { rank: 2 server_name: "cn_S3_烬原" role_name: "烬歌" floor: 12 }
        list { rank: 3 server_name: "cn_S1_本服" role_name: "寒鸦" floor: 7 })");
    world.push<moxproto::m_cross_climb_way_toc>("point: 2");
    world.settle();
}

/// While the tower's hour runs, its page points at the way in.
void towerHour(LocalWorld& world) {
    world.domain<devserver::GameMaster>().run(world.player(), "contest 81 on");
    world.settle();
}

const Samples climbTowerSamples{
    {.name = "CsClimbTowerInfoView",
     .map = FLOOR_7,
     .then =
         [](LocalWorld& world) {
             tellTheHour(world);
             publishRoute(world);
         }},
    // The route's page over the floor, whose side panel counts down the hour that the map told on arrival.
    {
        .name = "CsClimbTowerView",
        .map = FLOOR_7,
        .prepare = tellTheHour,
        .request = {.index = 2},
        .then = publishRoute,
    },
    {.name = "QuanMingKuaFuView.tower", .view = "QuanMingKuaFuView", .request = {.index = 6}},
    {.name = "QuanMingKuaFuView.towerGuide",
     .view = "QuanMingKuaFuView",
     .prepare = towerHour,
     .request = {.index = 6}},
};

}  // namespace
}  // namespace gallery
