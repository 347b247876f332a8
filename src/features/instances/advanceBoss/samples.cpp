/*
 * Prepares the activity's two windows for the gallery on its map. Both samples push the same boss
 * list first; the summon window is then opened through the side panel's own button, and the world
 * settles before it is shown.
 */
#include "gallery/Samples.h"
#include "proto/advboss_fb.pb.h"

namespace gallery {
namespace {

constexpr int64_t ADVANCE_BOSS_MAP = 890001;

void reportAdvanceBosses(LocalWorld& world) {
    world.push<moxproto::m_advboss_fb_boss_info_toc>(
        "boss { typeid: 890001013 is_dead: true } boss { typeid: 890001011 } boss { typeid: 890001012 }");
}

void openSummonWindow(LocalWorld& world) {
    reportAdvanceBosses(world);
    world.tap("召唤");
    world.settle();
}

const Samples advanceBossSamples{
    {.name = "JinJieBossFbInfoView", .map = ADVANCE_BOSS_MAP, .open = reportAdvanceBosses},
    {.name = "JinJieBossSummonView", .map = ADVANCE_BOSS_MAP, .open = openSummonWindow},
};

}  // namespace
}  // namespace gallery
