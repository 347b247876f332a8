/*
 * Registers two samples that open by pushing a world-boss info message for map 831001, written as
 * protobuf text.
 */
#include "gallery/Samples.h"
#include "proto/world_boss_fb.pb.h"

namespace gallery {
namespace {

// The first row leaves cur_num unset while its neighbours stand at 1 of 1; the second sample shows
// partial progress, 7 of 10.
const Samples runtimeSamples{
    {.name = "BossView",
     .map = 831001,
     .open = pushing<moxproto::m_world_boss_fb_info_toc>(
         R"(monster_statistic { typeid: 83100101 monster_name: "世界·玄冰兽" max_num: 1 }
            monster_statistic { typeid: 83100201 monster_name: "世界·镇妖魔王" cur_num: 1 max_num: 1 }
            monster_statistic { typeid: 83100301 monster_name: "世界·闪电魔" cur_num: 1 max_num: 1 })")},
    {.name = "BossView.single",
     .map = 831001,
     .open = pushing<moxproto::m_world_boss_fb_info_toc>(
         R"(monster_statistic { typeid: 83100101 monster_name: "世界·玄冰兽" cur_num: 7 max_num: 10 })")},
};

}  // namespace
}  // namespace gallery
