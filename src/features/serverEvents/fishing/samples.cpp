/*
 * Registers gallery samples for the pond's three views: a biting fish, the records reached by a
 * tap, and a catch.
 */
#include "gallery/Samples.h"
#include "features/serverEvents/fishing/FishingEvents.h"

namespace gallery {
namespace {

// Five rewards are one more than the four columns of the catch view's strip.
const Samples fishingSamples{
    {.name = "FishingView.reeling", .view = "FishingView", .then = [](LocalWorld& world) { world.play("fishBites"); }},
    {.name = "FishingRecordView",
     .open = openingThen(EventType::OPEN_CLOSE_FISHING_VIEW, [](LocalWorld& world) { world.tap("钓鱼记录"); })},
    {.name = "FishingRewardView",
     .request = {.options =
                     FishingCatch{.type = 3,
                                  .rewards = {{2000754, 1}, {2000755, 2}, {2000691, 1}, {2000731, 5}, {2000897, 1}}}}},
};

}  // namespace
}  // namespace gallery
