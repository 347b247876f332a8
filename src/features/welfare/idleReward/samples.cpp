#include "gallery/Samples.h"
#include "gallery/LocalWorld.h"

namespace gallery {
namespace {

void awaySixHours(LocalWorld& world) {
    world.play("idleLongAway");
}

const Samples idleRewardSamples{
    {.name = "OffLineRewardView", .prepare = awaySixHours},
    {.name = "Guaji24View", .prepare = awaySixHours},
    // Opened alone, without the panel that closes it when the next idle record comes, the dialog stays as it was
    // after a collection; the panel's own way to it is followed from the panel. Once the free collection has taken the
    // idle time, the dialog that opens again offers a triple one of nothing, which the server refuses without a reply,
    // as it refuses every collection that it does not make.
    {.name = "IdleClaimDialog",
     .tolerated = {"\"免费领取\" brings its reward, but its button stays",
                   "\"三倍领取\" costs nothing and says nothing"}},
};

}  // namespace
}  // namespace gallery
