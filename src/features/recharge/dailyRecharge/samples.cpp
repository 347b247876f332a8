#include "gallery/Samples.h"
#include "devserver/domains/GameMaster.h"

namespace gallery {
namespace {

/// One payment of 30 yuan today: the first two of today's gifts and of the give-away are reached.
void recharged(LocalWorld& world) {
    world.domain<devserver::GameMaster>().run(world.player(), "recharge 30");
    world.settle();
}

const Samples samples{
    {.name = "DailyRechargeView", .prepare = recharged},
    {.name = "RechargeFangSongView", .prepare = recharged},
    {.name = "RechargeSingleView", .prepare = recharged},
};

}  // namespace
}  // namespace gallery
