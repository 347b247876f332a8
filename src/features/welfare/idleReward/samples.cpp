/*
 * Lists the idle reward panels for the gallery, two of them after "idleLongAway" has been played
 * into the local world.
 */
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
    {.name = "IdleClaimDialog"},
};

}  // namespace
}  // namespace gallery
