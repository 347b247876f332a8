#include <map>

#include <fmt/format.h>

#include "config/InstanceMaps.h"
#include "config/derived/CrossServer.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "gallery/Samples.h"
#include "proto/cross_shenlong.pb.h"
#include "runtime/state/GameGlobal.h"

namespace gallery {
namespace {

constexpr int64_t DRAGON_REBIRTH = 120;

/// The map's dragon falls, and the next one's birth is counted down. The tour opens the view again after the fall,
/// so each opening tells the lair's state once more, as the server told it at the fall.
void slayTheDragon(LocalWorld& world) {
    auto& monsters = world.domain<devserver::Monsters>();
    devserver::MapCopy& lair = *world.domain<devserver::Maps>().copyOf(world.player());
    for (const auto& [id, monster] : std::map(lair.monsters)) {
        if (!monsters.canBeFought(id)) continue;
        monsters.provoke(id, world.player());
        monsters.kill(lair, id);
    }
    LocalWorld::settle();
    const int64_t dragon = gameconfig::cfg_cross_shenlong_map2().at(CROSS_DRAGON_MAP_ID).call_monster_id();
    world.push<moxproto::m_cross_shenlong_map_info_toc>(
        fmt::format("next_monster: {} next_call_time: {}", dragon, gameGlobal().serverTime + DRAGON_REBIRTH));
    LocalWorld::settle();
}

const Samples dragonSamples{
    {.name = "CsShenlongFbView", .map = CROSS_DRAGON_MAP_ID},
    {.name = "CsShenlongCountDownView", .map = CROSS_DRAGON_MAP_ID, .open = slayTheDragon},
    {.name = "QuanMingKuaFuView.dragon", .view = "QuanMingKuaFuView", .request = {.index = 7}},
};

}  // namespace
}  // namespace gallery
