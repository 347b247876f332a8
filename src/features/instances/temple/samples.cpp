#include "gallery/Samples.h"
#include "devserver/domains/Bag.h"

namespace gallery {
namespace {

constexpr int64_t FIRST_TEMPLE = 520001, TEMPLE_TOKEN = 22700100;

void enterTemple(LocalWorld& world) {
    world.domain<devserver::Bag>().add(world.player(), TEMPLE_TOKEN);
    enterInstance(FIRST_TEMPLE)(world);
}

const Samples templeSamples{
    {.name = "ShenDianFBInforView", .prepare = enterTemple},
};

}  // namespace
}  // namespace gallery
