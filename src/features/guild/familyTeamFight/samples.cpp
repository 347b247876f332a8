/*
 * Registers gallery samples that open the hunt's views in a local world, mostly by pushing server
 * records written as protobuf text. A sample first prepares its world, here by giving the role a
 * guild, then opens its view and may tap on to a further tab. The bare window needs no record and
 * is pushed directly.
 */
#include "gallery/Samples.h"
#include "devserver/domains/Peers.h"
#include "features/guild/familyTeamFight/FamilyTeamFightModel.h"
#include "features/guild/familyTeamFight/FamilyTeamFightViews.h"
#include "proto/family_zhumo.pb.h"
#include "proto/team.send.h"
#include "runtime/screen/PanelManager.h"
#include "runtime/state/GameGlobal.h"

namespace gallery {
namespace {

// The field names must match the message. This one shows a progress of 1/3, and is_leader brings
// the recruit and gather buttons onto the mission tab.
constexpr const char* LEADER_MISSION =
    "succ: true map_id: 730001 tx: 22 ty: 38 monster_id: 64001101 times: 1 max_times: 3 is_leader: true";

/// The hunt opens from the second rebirth tier.
const RoleChoice HUNTER = rebornTo(2);

/// The role leads a guild.
void joinAGuild(LocalWorld& world) {
    world.domain<devserver::Peers>().foundGuild(world.player());
}

/// The leader's mission runs, with the role's own team.
void leadAMission(LocalWorld& world) {
    send::m_team_create_tos();
    // Lets the team request be worked through before the mission arrives, so that the team tab has
    // a team to show.
    LocalWorld::settle();
    world.push<moxproto::m_family_zhumo_mission_toc>(LEADER_MISSION);
    LocalWorld::settle();
}

// Between them the three members of the entry sample show both outcomes of each check.
const Samples familyTeamFightSamples{
    {.name = "FamilyTeamEntryView",
     .role = HUNTER,
     .prepare = joinAGuild,
     .open = pushing<moxproto::m_family_zhumo_panel_toc>(
         "grade_min: 1 member_info { name: '霜刃' is_distance: true is_grade: true is_num: true } "
         "member_info { name: '烬歌' is_distance: false is_grade: true is_num: false } "
         "member_info { name: '北辰' is_distance: true is_grade: false is_num: true }")},
    {.name = "FamilyTeamInfoView", .role = HUNTER, .prepare = joinAGuild, .open = leadAMission},
    {.name = "FamilyTeamInfoView.team",
     .view = "FamilyTeamInfoView",
     .role = HUNTER,
     .prepare = joinAGuild,
     .open = leadAMission,
     .then = [](LocalWorld&) { LocalWorld::tap("组队"); }},
    {.name = "FamilyTeamFBInfoView",
     .role = HUNTER,
     .map = DEMON_SLAYING_MAP_ID,
     .prepare = joinAGuild,
     .open =
         [](LocalWorld& world) {
             // The end is reckoned from the present server time, since the view stops its count
             // for an end that is not ahead of it.
             world.push<moxproto::m_family_zhumo_enter_toc>(
                 fmt::format("monster_type_id: 64001101 end_time: {}", gameGlobal().serverTime + 480));
             // The win turns the kill line to （1/1） and starts the exit count, at whose end the
             // view asks to leave the instance.
             world.push<moxproto::m_family_zhumo_challenge_result_toc>(
                 fmt::format("is_win: true exit_time: {}", gameGlobal().serverTime + 10));
             LocalWorld::settle();
         },
     // The boss of the instance fights the role, and its damage numbers outlive the panel.
     .tolerated = COMBAT_TEXT},
    {.name = "FamilyTeamFightView",
     .open = [](LocalWorld&) { PanelManager::pushView(std::make_unique<FamilyTeamFightView>()); }},
};

}  // namespace
}  // namespace gallery
