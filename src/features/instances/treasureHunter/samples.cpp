#include "gallery/Samples.h"
#include "features/instances/InstanceHooks.h"
#include "proto/copy.pb.h"

namespace gallery {
namespace {

/// Any instance serves as the treasure hunter's. A teleport there starts no timed stay, so the sample tells the
/// stay's end as the server does on entry.
constexpr int64_t HUNTER_MAP = 520002, STAY_SECONDS = 1800;

void enterHunterMap(LocalWorld& world) {
    instanceHooks().getIsTreasureHunterMap = [](int64_t mapId) { return mapId == HUNTER_MAP; };
    world.goTo(HUNTER_MAP);
    world.push<moxproto::m_copy_enter_toc>("map_id: 520002 monster_list: [52000201, 3, 1]");
    tellTimeLeft(world, STAY_SECONDS);
}

const Samples treasureHunterSamples{
    {.name = "TreasureHunterFBMsgView", .prepare = enterHunterMap},
};

}  // namespace
}  // namespace gallery
