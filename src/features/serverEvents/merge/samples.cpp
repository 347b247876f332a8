#include "gallery/Samples.h"
#include "devserver/domains/GameMaster.h"

namespace gallery {
namespace {

/// The second day of a merged server, with some recharged and spent, and nirvana crystals for an exchange.
void mergedSecondDay(LocalWorld& world) {
    auto& commands = world.domain<devserver::GameMaster>();
    for (const char* command : {"merge on", "day 2", "recharge 40", "give 20505014 12"})
        commands.run(world.player(), command);
    world.settle();
}

Sample tabOf(const char* name, int64_t type) {
    return {.name = name, .view = "HeFuHuoDongView", .prepare = mergedSecondDay, .request = {.type = type}};
}

const Samples samples{
    {.name = "HeFuHuoDongView", .prepare = mergedSecondDay},
    tabOf("HeFuHuoDongView.gifts", 16),
    tabOf("HeFuHuoDongView.exchange", 17),
    tabOf("HeFuHuoDongView.recharge", 1),
    tabOf("HeFuHuoDongView.consumption", 12),
};

}  // namespace
}  // namespace gallery
