/*
 * Lists the melee's windows for the gallery, each with what it needs to be shown: a map to stand
 * on, a server message pushed beforehand, or a tab index in the hub. The two rankings share one
 * prepared reply, and the count is opened by its own message.
 */
#include "gallery/Samples.h"
#include "config/InstanceMaps.h"
#include "proto/cross_fighting.pb.h"

namespace gallery {
namespace {

constexpr int MELEE_TAB = 3;
/// Kept by the model without opening anything, for the rankings opened bare.
constexpr const char* MELEE_RANKING = R"(kind: 3
    rank_list { rank: 1 role_id: 901 server_name: "S2" role_name: "霜刃" role_level: 320 power: 3200000 score: 480 }
    rank_list { rank: 2 role_id: 902 server_name: "S5" role_name: "烬歌" role_level: 310 power: 2900000 score: 420 }
    rank_list { rank: 2 role_id: 903 server_name: "S1" role_name: "寒鸦" role_level: 305 power: 2700000 score: 420 }
    rank_list { rank: 4 role_id: 904 server_name: "S3" role_name: "北风" role_level: 300 power: 2500000 score: 360 })";

// The shared ranking holds a tie on purpose of comparison: the final view shows places 1, 2, 2, 4,
// the one asked for in battle 1 to 4.
const Samples meleeSamples{
    {.name = "CrossFightInforView", .map = CROSS_MELEE_MAP_ID},
    {.name = "CrossFightCoutTimeView",
     .map = CROSS_MELEE_MAP_ID,
     .open = pushing<moxproto::m_cross_fighting_battle_change_toc>("")},
    {.name = "SeeCrossFightRankView", .prepare = pushing<moxproto::m_cross_fighting_rank_toc>(MELEE_RANKING)},
    {.name = "CrossFightRankView", .prepare = pushing<moxproto::m_cross_fighting_rank_toc>(MELEE_RANKING)},
    {.name = "QuanMingKuaFuView.melee", .view = "QuanMingKuaFuView", .request = {.index = MELEE_TAB}},
};

}  // namespace
}  // namespace gallery
