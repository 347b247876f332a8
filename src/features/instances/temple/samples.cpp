#include "gallery/Samples.h"
#include "devserver/domains/Bag.h"
#include "proto/common_fb.pb.h"

namespace gallery {
namespace {

constexpr int64_t FIRST_TEMPLE = 520001, TEMPLE_TOKEN = 22700100;

void enterTemple(LocalWorld& world) {
    world.domain<devserver::Bag>().addFitted(world.player(), TEMPLE_TOKEN);
    enterInstance(FIRST_TEMPLE)(world);
}

const Samples templeSamples{
    {.name = "ShenDianFBInforView", .prepare = enterTemple},
    // Its bosses dead, the panel points at "下一关" once it unlocks; the panel is narrower than the bubble, whose words
    // reach over the map beside it.
    {.name = "ShenDianFBInforView.nextGuide",
     .view = "ShenDianFBInforView",
     .prepare = enterTemple,
     .then =
         [](LocalWorld& world) {
             world.advance(1);
             world.push<moxproto::m_common_fb_boss_list_toc>("monster_statistic { max_num: 1 }");
             world.advance(2);
         },
     .tolerated = {"text guideTip \"前往下一关\""}},
};

}  // namespace
}  // namespace gallery
