#include "gallery/Samples.h"
#include "features/bosses/BossEvents.h"
#include "proto/team_boss.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"

namespace gallery {
namespace {

/// The boss hall's page of the team bosses.
const OpenCloseRequest TEAM_BOSS_PAGE{.index = 8};

/// Rooms of other players of the world, as the server lists them.
constexpr const char* OTHERS_ROOMS =
    "type: 2 fb_id: 1"
    " team_info { team_id: 101 fb_id: 1 leader_id: 9001 leader_name: '寒江雪' curr_num: 2 need_num: 4 power: 500"
    "   roles { role_id: 9001 role_name: '寒江雪' level: 120 power: 56000 is_leader: true head: 11 }"
    "   roles { role_id: 9002 role_name: '北风吟' level: 98 power: 31000 ready: true head: 22 } }"
    " team_info { team_id: 102 fb_id: 1 leader_id: 9003 leader_name: '落霞孤鹜' curr_num: 1 need_num: 4 power: 1000"
    "   password: '1' }"
    " team_info { team_id: 103 fb_id: 1 leader_id: 9004 leader_name: '铁衣' curr_num: 4 need_num: 4 }";

/// Another player who has joined the own room, ready.
constexpr const char* ONE_JOINED =
    "type: 6 fb_id: 1"
    " team_info { roles { role_id: 9002 role_name: '北风吟' level: 98 power: 31000 ready: true head: 22 } }";

void seeRooms(LocalWorld& world) {
    world.tap("加入队伍");
    LocalWorld::settle();
    world.push<moxproto::m_team_boss_info_toc>(OTHERS_ROOMS);
}

void openOwnRoom(LocalWorld& world) {
    world.tap("创建队伍");
    world.tap("确 定");
    LocalWorld::settle();
    world.push<moxproto::m_team_boss_info_toc>(ONE_JOINED);
}

const Samples teamBossSamples{
    {.name = "BossFBView.teamBoss", .view = "BossFBView", .request = {.index = 8}},
    {.name = "TeamBossSubView", .open = openingThen(EventType::OPEN_CLOSE_BOSSFB_VIEW, seeRooms, TEAM_BOSS_PAGE)},
    {.name = "TeamBossSubView.room",
     .view = "TeamBossSubView",
     .open = openingThen(EventType::OPEN_CLOSE_BOSSFB_VIEW, openOwnRoom, TEAM_BOSS_PAGE)},
    {.name = "TeamBossCreateView",
     .open = openingThen(
         EventType::OPEN_CLOSE_BOSSFB_VIEW, [](LocalWorld& world) { world.tap("创建队伍"); }, TEAM_BOSS_PAGE)},
    {.name = "TeamBossDropView",
     .open =
         [](LocalWorld&) {
             openPanel<EventType::OPEN_CLOSE_TEAM_BOSS_DROP_VIEW>(
                 TeamBossRolls{.end_time = gameGlobal().serverTime + 90, .rolls = {{1, 1011036}, {2, 6402004}}});
         }},
};

}  // namespace
}  // namespace gallery
