#include "gallery/Samples.h"
#include "features/bosses/gradeBoss/GradeBossEvents.h"
#include "proto/grade_boss.pb.h"
#include "proto/map.pb.h"
#include "runtime/state/GameGlobal.h"

namespace gallery {
namespace {

constexpr int64_t REBIRTH_BOSS_MAP = 620007;

void timeAndKill(LocalWorld& world) {
    world.push<moxproto::m_map_option_toc>("countdown: " + std::to_string(gameGlobal().serverTime + 600));
    world.push<moxproto::m_grade_boss_result_toc>("result: 1");
    world.settle();
}

const Samples gradeBossSamples{
    {.name = "BossFBView.rebirth", .view = "BossFBView", .request = {.index = 5}},
    {.name = "GradeBossMsgView", .map = REBIRTH_BOSS_MAP, .open = timeAndKill, .tolerated = COMBAT_TEXT},
    {.name = "GradeBossFetchView", .map = REBIRTH_BOSS_MAP, .open = timeAndKill, .tolerated = COMBAT_TEXT},
    {.name = "GradeBossFinishView", .request = {.options = GradeBossResult{.isWin = false}}},
    {.name = "GradeBossFinishView.win",
     .view = "GradeBossFinishView",
     .request = {.options = GradeBossResult{.isWin = true}}},
};

}  // namespace
}  // namespace gallery
