/*
 * Feeds the gallery ready-made server messages, so the faction war screens show without a battle
 * being fought. Two entries put the world on the war's map and share one mid-battle report; the
 * result entry pushes only the closing message; the last opens DominateView and taps the war's tab
 * by its label.
 */
#include "gallery/Samples.h"
#include "config/InstanceMaps.h"
#include "proto/cross_faction.pb.h"

namespace gallery {
namespace {

void reportBattle(LocalWorld& world) {
    world.push<moxproto::m_cross_faction_info_toc>(
        "end_time: 1715749200 refresh_time: 1715745900 info1 { total_score: 1520 collect_num: 3 monster_num: 12 "
        "boss_num: 1 role_num: 27 } info2 { total_score: 1380 collect_num: 4 monster_num: 9 boss_num: 2 role_num: 31 "
        "}");
    // The own score of 320 belongs to neither listed role, so it can be told apart from the list's
    // scores.
    world.push<moxproto::m_cross_faction_rank_toc>(R"(my_score: 320
        rank_list { rank: 1 role_id: 9001 faction_id: 2 role_name: "霜刃" score: 980 }
        rank_list { rank: 2 role_id: 9002 faction_id: 1 role_name: "烬歌" score: 760 })");
    world.settle();
}

void finish(LocalWorld& world) {
    // The totals and the own score repeat those of reportBattle, and rank 3 fits 320 points below
    // the listed 980 and 760.
    world.push<moxproto::m_cross_faction_finish_toc>(
        "is_win: true total_score1: 1520 total_score2: 1380 my_rank: 3 my_score: 320 "
        "rewards { key: 23500606 val: 10 val2: 1 } rewards { key: 20505002 val: 100 val2: 1 } "
        "rewards { key: 22700101 val: 10 val2: 1 }");
    world.settle();
}

const Samples factionWarSamples{
    {.name = "CsFactionWarFbTopView", .map = CROSS_FACTION_WAR_MAP_ID, .then = reportBattle},
    {.name = "CsFactionWarFbInfoView", .map = CROSS_FACTION_WAR_MAP_ID, .then = reportBattle},
    {.name = "CsFactionWarResultView", .open = finish},
    {.name = "DominateView.factionWar", .view = "DominateView", .then = [](LocalWorld& world) { world.tap("阵营战"); }},
};

}  // namespace
}  // namespace gallery
