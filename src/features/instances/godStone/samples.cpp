/*
 * Registers a gallery sample of EveryDayFBMsgView, shown after entering map 631001 and letting the
 * world settle.
 */
#include "gallery/Samples.h"
#include "features/instances/dungeon/DungeonController.h"

namespace gallery {
namespace {

void enterGodStoneMine(LocalWorld& world) {
    DungeonController::requestEnterFB(631001);
    world.settle();
}

const Samples godStoneSamples{
    {.name = "EveryDayFBMsgView", .prepare = enterGodStoneMine},
};

}  // namespace
}  // namespace gallery
