#include <fmt/format.h>

#include "gallery/Samples.h"
#include "proto/dabao_fb.pb.h"
#include "runtime/state/GameGlobal.h"

namespace gallery {
namespace {

constexpr int64_t NEWCOMER_MAP = 810013, DIAMOND_BOSS_MAP = 880001;

/// Bosses of three floors: one alive, one coming back in ten minutes, one killed.
void listFloors(LocalWorld& world) {
    world.push<moxproto::m_dabao_fb_boss_toc>(
        fmt::format("boss_info {{ typeid: 88000101 state: 2 }} boss_info {{ typeid: 88000201 state: 1 time: {} }} "
                    "boss_info {{ typeid: 88000301 state: 3 time: {} }}",
                    gameGlobal().serverTime + 600, gameGlobal().serverTime + 1200));
}

const Samples treasureMapsSamples{
    {.name = "NewerDaBaoFbInfoView", .map = NEWCOMER_MAP, .then = listFloors},
    {.name = "NewerDaBaoFbInfoView.diamond", .map = DIAMOND_BOSS_MAP},
};

}  // namespace
}  // namespace gallery
