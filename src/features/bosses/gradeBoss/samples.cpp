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
    // The kill is the client's only: the server has no won run on the map, and refuses the fetch without a reply, as
    // it refuses every fetch that it does not pay.
    {.name = "GradeBossFetchView",
     .map = REBIRTH_BOSS_MAP,
     .open = timeAndKill,
     .tolerated = {COMBAT_TEXT[0], COMBAT_TEXT[1], "claim \"领取奖励\" brings nothing and says nothing"}},
    {.name = "GradeBossFinishView", .request = {.options = GradeBossResult{.isWin = false}}},
    {.name = "GradeBossFinishView.win",
     .view = "GradeBossFinishView",
     .request = {.options = GradeBossResult{.isWin = true}}},
};

}  // namespace
}  // namespace gallery
