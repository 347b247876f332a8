#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples snowSamples{
    // The gift bag's little shop over the panel.
    {.name = "MakeSnowmanView.shop", .then = [](LocalWorld& world) { world.tap("shop"); }},
};

}  // namespace
}  // namespace gallery
