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
     .tolerated = {GUIDE_POINTER}},
    {.name = "RewardConfirmView",
     .request = {.options = RewardConfirmOptions{MERIDIAN_DUNGEON, true}},
     .tolerated = {GUIDE_POINTER}},
};

}  // namespace
}  // namespace gallery
