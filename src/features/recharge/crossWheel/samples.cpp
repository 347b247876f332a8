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
         }},
};

}  // namespace
}  // namespace gallery
