/*
 * Registers a gallery sample of YeWaiBossInfoView on map 810001.
 */
#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples fieldBossSamples{
    {.name = "YeWaiBossInfoView", .map = 810001},
};

}  // namespace
}  // namespace gallery
