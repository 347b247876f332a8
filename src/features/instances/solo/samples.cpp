#include "gallery/Samples.h"
#include "features/instances/solo/SoloEvents.h"
#include "proto/copy.pb.h"

namespace gallery {
namespace {

constexpr int64_t MERIDIAN_DUNGEON = 640004;

const Samples soloSamples{
    {.name = "OneSelfFBMsgView", .prepare = enterInstance(MERIDIAN_DUNGEON)},
    {.name = "OneSelfFBMsgView.complete",
     .prepare = enterInstance(MERIDIAN_DUNGEON),
     .then = pushing<moxproto::m_copy_enter_toc>("map_id: 640004 monster_list: [64000402, 1, 1, 64000401, 4, 4]"),
     // The side panel is narrower than the bubble of its pointer at "5倍领取", whose words reach over the map beside
     // it.
     .tolerated = {"text guideTip \"点击5倍领取\""}},
    {.name = "RewardConfirmView", .request = {.options = RewardConfirmOptions{MERIDIAN_DUNGEON, true}}},
};

}  // namespace
}  // namespace gallery
