#include <fmt/format.h>

#include "config/InstanceMaps.h"
#include "gallery/Samples.h"
#include "proto/race.pb.h"
#include "proto/war_terminator.pb.h"
#include "runtime/state/GameGlobal.h"

namespace gallery {
namespace {

constexpr const char* LIVE_RANKING =
    "list { role_id: 1 role_name: '试炼者甲' score: 96 } list { role_id: 2 role_name: '试炼者乙' score: 84 } "
    "list { role_id: 3 role_name: '试炼者丙' score: 60 }";
constexpr const char* FINAL_RANKING =
    "list { rank: 1 role_id: 1 role_name: '试炼者甲' lv: 120 fight_power: 320000 score: 96 } "
    "list { rank: 2 role_id: 2 role_name: '试炼者乙' lv: 116 fight_power: 298000 score: 84 }";

/// The trial under way: the map's entry gives its time left, and the role's standing follows.
void inTheTrial(LocalWorld& world) {
    tellTimeLeft(world, 600);
    world.push<moxproto::m_race_score_toc>("rank: 4 score: 60");
}

// The side panels stand on their race's map; the rankings show what the last pushes held.
const Samples raceSamples{
    {.name = "MiJingShiLianView.honour", .view = "MiJingShiLianView", .request = {.type = 2}},
    {.name = "MiJingShiLianInfoView", .map = SECRET_REALM_MAP_ID, .open = inTheTrial},
    // The map's entry during the battle gives its time left, and then the count of those still standing.
    {.name = "BattleOfHonorInfoView",
     .map = BATTLE_OF_HONOR_MAP_ID,
     .open =
         [](LocalWorld& world) {
             tellTimeLeft(world, 600);
             world.push<moxproto::m_war_terminator_info_toc>("role_num: 27");
         }},
    // The sides are drawn anew during the trial, whose side panel stands with its time left and the role's standing.
    {.name = "EmenyRelationshipView",
     .map = SECRET_REALM_MAP_ID,
     .prepare = inTheTrial,
     .open = pushing<moxproto::m_race_notify_toc>("type: 10")},
    // The map's entry gives the battle's time left before its count-down to the fight begins.
    {.name = "CountDownTimeView",
     .map = BATTLE_OF_HONOR_MAP_ID,
     .prepare = [](LocalWorld& world) { tellTimeLeft(world, 660); },
     .open =
         [](LocalWorld& world) {
             world.push<moxproto::m_race_start_toc>(
                 fmt::format("activity_id: 8 countdown: {}", gameGlobal().serverTime + 60));
         }},
    {.name = "SeeMjslRankView", .prepare = pushing<moxproto::m_race_rank_toc>(LIVE_RANKING)},
    {.name = "MjslRankView",
     .prepare = pushing<moxproto::m_race_rank2_toc>(FINAL_RANKING),
     .differsOnReopening = "the final ranking is pushed once, before the first opening; the server holds none"},
};

}  // namespace
}  // namespace gallery
