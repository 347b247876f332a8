/*
 * Shows the wave panel twice in the gallery, just after entry and after a further wave.
 */
#include "gallery/Samples.h"
#include "proto/copy.pb.h"
#include "proto/map.pb.h"

namespace gallery {
namespace {

constexpr int64_t WAVE_DUNGEON = 64001;

// The kill is pushed first, because the wave that follows replaces the monsters it would count
// for.
void nextWave(LocalWorld& world) {
    world.push<moxproto::m_copy_monster_toc>("typeid: 6400101");
    world.push<moxproto::m_map_next_wave_toc>(
        "monster_list { key: 6400102 val: 2 } cur_wave_num: 2 total_wave_num: 5 secs: 20");
}

const Samples waveDungeonSamples{
    {.name = "KillShiWangDianFBInfoView", .prepare = enterInstance(WAVE_DUNGEON)},
    {.name = "KillShiWangDianFBInfoView.nextWave", .prepare = enterInstance(WAVE_DUNGEON), .then = nextWave},
};

}  // namespace
}  // namespace gallery
