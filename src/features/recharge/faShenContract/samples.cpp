/*
 * Declares one gallery sample whose script taps the apply button, confirms, and lets the world
 * settle.
 */
#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples faShenContractSamples{
    {.name = "FaShenContractView",
     .then =
         [](LocalWorld& world) {
             world.tap("招领申请");
             world.tap("confirm");
             world.settle();
         }},
};

}  // namespace
}  // namespace gallery
