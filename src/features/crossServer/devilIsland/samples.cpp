#include "gallery/Samples.h"
#include "config/InstanceMaps.h"
#include "proto/cross_devil.pb.h"

namespace gallery {
namespace {

const Samples devilIslandSamples{
    {.name = "WanMoDaoFbMsgView",
     .map = DEVIL_ISLAND_FIELD_MAP_ID,
     .open = pushing<moxproto::m_cross_devil_mission_toc>(
         "boss_list { typeid: 40000001 } boss_list { typeid: 40000002 state: 1 time: 1715749200 } "
         "boss_list { typeid: 40000003 } boss_list { typeid: 40000004 state: 1 time: 1715752800 } "
         "big_bonfire_status: 1 big_bonfire_remain: 3 little_bonfire_reborn: 1715746200 npc_time: 1715748000")},
    {.name = "CsWanmoRizAvoBossView",
     .map = THUNDER_LAND_MAP_ID,
     .open = pushing<moxproto::m_cross_devil_thunder_info_toc>(
         "boss_list { typeid: 40000001 state: 2 } boss_list { typeid: 40000002 state: 3 } "
         "boss_list { typeid: 40000003 state: 1 time: 1715749200 } boss_list { typeid: 40000004 state: 1 }")},
    {.name = "CsWanmoShenyuanFbView",
     .map = DEVIL_ABYSS_MAP_ID,
     .open = pushing<moxproto::m_cross_devil_abyss_info_toc>("boss_info { typeid: 40000004 state: 2 }")},
};

}  // namespace
}  // namespace gallery
