#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples crossWheelSamples{
    {.name = "CrossWheelView",
     .then =
         [](LocalWorld& world) {
             world.tap("抽十次");
             world.settle();
             world.advance(3);
         },
     // A draw may win diamonds of the pool, so what it takes is its price less what it won.
     .tolerated = {"which the panel does not show"}},
};

}  // namespace
}  // namespace gallery
