#include "gallery/Samples.h"

#include <stdexcept>

#include "devserver/domains/Bag.h"

namespace gallery {
namespace {

constexpr int64_t TRAVELLER = 9101;
constexpr int64_t SAINT_BLADE = 1011218, DRAGON_BLADE = 1011119;

void chooseTwo(LocalWorld& world) {
    world.tap("item1");
    world.tap("一键放入");
}

const Samples blessingSamples{
    {.name = "BlessingEquipmentView",
     .prepare = andLanded([](LocalWorld& world) {
         if (!world.domain<devserver::Bag>().add(world.player(), {{SAINT_BLADE, 2}, {DRAGON_BLADE, 2}}))
             throw std::logic_error("the veteran's bag has no room for the blades to bless");
     }),
     .request = {.id = TRAVELLER},
     .then = chooseTwo},
};

}  // namespace
}  // namespace gallery
