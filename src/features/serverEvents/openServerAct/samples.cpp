#include "gallery/Samples.h"
#include "devserver/domains/GameMaster.h"

namespace gallery {
namespace {

/// The third day of a new server, with some recharged.
void thirdDay(LocalWorld& world) {
    auto& commands = world.domain<devserver::GameMaster>();
    commands.run(world.player(), "day 3");
    commands.run(world.player(), "recharge 40");
    world.settle();
}

const Samples samples{
    {.name = "OpenServerActView", .prepare = thirdDay},
    {.name = "OpenServerActView.advance", .view = "OpenServerActView", .prepare = thirdDay, .request = {.type = 3}},
    {.name = "RechargeTips", .prepare = thirdDay},
    {.name = "RewardTips", .prepare = thirdDay, .open = [](LocalWorld& world) { world.play("openServerRewardTip"); }},
};

}  // namespace
}  // namespace gallery
