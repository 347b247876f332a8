#include <map>

#include "config/InstanceMaps.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "gallery/Samples.h"

namespace gallery {
namespace {

/// A step in which the boss of that type falls to the role on the local server, whose report then counts down to its
/// return; the rest of each panel is what the server tells of the map, its bonfires and its traveller.
std::function<void(LocalWorld&)> felling(int64_t typeId) {
    return [typeId](LocalWorld& world) {
        auto& monsters = world.domain<devserver::Monsters>();
        devserver::MapCopy& copy = *world.domain<devserver::Maps>().copyOf(world.player());
        for (const auto& [id, monster] : std::map(copy.monsters)) {
            if (monster.typeid_() != typeId || !monsters.canBeFought(id)) continue;
            monsters.provoke(id, world.player());
            monsters.kill(copy, id);
            break;
        }
        LocalWorld::settle();
    };
}

const Samples devilIslandSamples{
    {.name = "WanMoDaoFbMsgView",
     .map = DEVIL_ISLAND_FIELD_MAP_ID,
     .prepare = felling(40000002),
     .tolerated = COMBAT_TEXT},
    {.name = "CsWanmoRizAvoBossView",
     .map = THUNDER_LAND_MAP_ID,
     .prepare = felling(40000203),
     .tolerated = COMBAT_TEXT},
    {.name = "CsWanmoShenyuanFbView", .map = DEVIL_ABYSS_MAP_ID},
};

}  // namespace
}  // namespace gallery
