#include <memory>

#include "devserver/core/LocalPeer.h"
#include "devserver/domains/Peers.h"
#include "devserver/domains/Roles.h"
#include "features/bosses/BossEvents.h"
#include "gallery/Samples.h"
#include "proto/team_boss.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"

namespace gallery {
namespace {

constexpr int64_t FIRST_TEAM_BOSS = 1;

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

void seeRooms(LocalWorld& world) {
    world.tap("加入队伍");
    LocalWorld::settle();
    world.push<moxproto::m_team_boss_info_toc>(OTHERS_ROOMS);
}

/// The role's team mate, logged in by a client of his own that stays for the tour. Each opening logs him in anew,
/// which takes him out of any room that he waited in. His login is his own client's and the server's work, which the
/// player does not wait for: it comes before the tap that creates the room.
devserver::LocalPeer& logInMate(LocalWorld& world) {
    devserver::Player& mate = world.domain<devserver::Peers>().peer(world.player(), devserver::Peers::Part::TeamMate);
    // As strong as the role, so that the room takes him.
    devserver::Roles::of(mate).mutable_attr()->set_combat_power(
        devserver::Roles::of(world.player()).attr().combat_power());
    auto client = std::make_shared<devserver::LocalPeer>(world.server());
    client->play(mate);
    world.keep(Subscription([client] {}));
    return *client;
}

/// The mate finds the role's room in the list and joins it, ready.
void mateJoins(LocalWorld& world, devserver::LocalPeer& client) {
    moxproto::m_team_boss_info_tos list;
    list.set_fb_id(FIRST_TEAM_BOSS);
    client.send(list);
    for (const auto& reply : client.take<moxproto::m_team_boss_info_toc>()) {
        for (const auto& team : reply.team_info()) {
            if (team.leader_id() != world.player().id) continue;
            moxproto::m_team_boss_join_tos join;
            join.set_team_id(team.team_id());
            client.send(join);
            moxproto::m_team_boss_op_tos ready;
            ready.set_fb_id(FIRST_TEAM_BOSS);
            ready.set_op_type(TeamBossOperation::READY);
            client.send(ready);
        }
    }
    LocalWorld::settle();
}

void openOwnRoom(LocalWorld& world) {
    world.tap("创建队伍");
    devserver::LocalPeer& mate = logInMate(world);
    world.tap("确 定");
    LocalWorld::settle();
    mateJoins(world, mate);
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
