#include "gallery/Samples.h"
#include "features/forge/heirloom/HeirloomEvents.h"

namespace gallery {
namespace {

/// The divine artifacts open from the twenty-third rebirth tier.
const RoleChoice REBORN = rebornTo(23);

const Samples heirloomSamples{
    {.name = "HeirloomView", .role = REBORN},
    {.name = "HeirloomView.shengmo", .role = REBORN, .then = [](LocalWorld& world) { world.tap("type2"); }},
    {.name = "HeirloomView.suit", .role = REBORN, .then = [](LocalWorld& world) { world.tap("suitBtn"); }},
    {.name = "HeirloomView.recycle", .role = REBORN, .request = {.index = HEIRLOOM_TAB_RECYCLE}},
};

}  // namespace
}  // namespace gallery
