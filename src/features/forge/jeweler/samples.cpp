#include "gallery/Samples.h"

namespace gallery {
namespace {

/// The veteran's stack of gems chosen for sale.
const Samples jewelerSamples{
    {.name = "JewelerView.chosen", .view = "JewelerView", .then = [](LocalWorld& world) { world.tap("icon"); }},
};

}  // namespace
}  // namespace gallery
