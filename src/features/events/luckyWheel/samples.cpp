#include "gallery/Samples.h"

namespace gallery {
namespace {

// The log fills with the spins made: eight at once, without the animation, earned by today's recharge of 80 yuan (a
// spin for each 50000 diamonds).
const Samples luckyWheelSamples{
    {.name = "LuckwheelView.log",
     .view = "LuckwheelView",
     .prepare = commanding({"recharge 80"}),
     .then = andLanded([](LocalWorld& world) {
         world.tap("checkButton");
         world.tap("offEff");
         world.tap("startBtn");
         LocalWorld::settle();
         // The eight prizes come in one change of the bag, whose flights set out one after another.
         LocalWorld::advance(2);
     })},
};

}  // namespace
}  // namespace gallery
