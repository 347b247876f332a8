#include "gallery/Samples.h"
#include "devserver/domains/GameMaster.h"

namespace gallery {
namespace {

/// One payment of 30 yuan today: the first two of today's gifts and of the give-away are reached.
void dailyRechargeRecharged(LocalWorld& world) {
    world.domain<devserver::GameMaster>().run(world.player(), "recharge 30");
    world.settle();
}

const Samples dailyRechargeSamples{
    {.name = "DailyRechargeView", .prepare = dailyRechargeRecharged},
    {.name = "RechargeFangSongView", .prepare = dailyRechargeRecharged},
    {.name = "RechargeSingleView", .prepare = dailyRechargeRecharged},
};

}  // namespace
}  // namespace gallery
