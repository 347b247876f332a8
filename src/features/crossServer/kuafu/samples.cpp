/*
 * Supplies the gallery with samples of the boss copy's side panel, filled by pushed server
 * messages, and of its entry panel with a boss tapped.
 */
#include "gallery/Samples.h"
#include "config/InstanceMaps.h"
#include "proto/cross_server.pb.h"
#include "proto/map.pb.h"

namespace gallery {
namespace {

void arrive(LocalWorld& world) {
    // The side panel comes with this reply, so the counts are pushed after it.
    world.push<moxproto::m_cross_server_enter_toc>();
    world.push<moxproto::m_map_monster_statistic_toc>(
        R"(monster_statistic { monster_name: "守陵将" cur_num: 2 max_num: 5 }
           monster_statistic { monster_name: "霜原冰帝" cur_num: 1 max_num: 1 }
           monster_statistic { monster_name: "烬原炎魔" cur_num: 0 max_num: 1 })");
    world.settle();
}

const Samples kuafuSamples{
    {.name = "KuafuBossCopyView", .map = CROSS_BOSS_COPY_MAP_ID, .open = arrive},
    {.name = "KuafuBossCopyPanel.tip",
     .view = "KuafuBossCopyPanel",
     .then = [](LocalWorld& world) { world.tap("boss2"); }},
};

}  // namespace
}  // namespace gallery
