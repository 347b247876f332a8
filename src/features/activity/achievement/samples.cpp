#include "gallery/Samples.h"

namespace gallery {
namespace {

const Samples achievementSamples{
    // A new role with nothing to claim and the points and money that the next medal asks for: the hero tab points at
    // the medal tab.
    {.name = "AchievementView.medalGuide",
     .view = "AchievementView",
     .role = {.veteran = false},
     .prepare = commanding({"t4_set_score 1 100000", "t4_silver 10000000"}),
     .then = [](LocalWorld&) { LocalWorld::advance(3); }},
};

}  // namespace
}  // namespace gallery
