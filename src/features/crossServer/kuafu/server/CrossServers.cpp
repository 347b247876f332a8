#include "features/crossServer/kuafu/server/CrossServers.h"

#include "config/InstanceMaps.h"
#include "config/WorldConstants.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/MapCopy.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "devserver/domains/TimedMaps.h"
#include "proto/cross_server.pb.h"
#include "proto/map.pb.h"
#include "tables/cross1V1.h"
#include "tables/mapServerVO.h"

namespace devserver {
namespace {

bool isCrossServerMap(int64_t mapId) {
    const auto map = gameconfig::mapServerVO().find(mapId);
    return map && map->is_copy() == MAP_KIND_CROSS_SERVER;
}

constexpr int64_t TOWER_STAY = 3600, SECRET_TREASURE_STAY = 600;
/// The entry of the request's `type` that lands on a random cell of the map, for a price in diamonds.
constexpr int RANDOM_ENTRY = 1;
constexpr int64_t RANDOM_ENTRY_PRICE = 100;
/// How far from the arrival cell a random entry may land, in cells.
constexpr int RANDOM_ENTRY_SPREAD = 15;

/// How long a stay on a map lasts whose side panel counts it down; 0 for a map without one, or for a timed map, whose
/// time ends with its window.
int64_t stayOn(int64_t mapId) {
    if (mapId >= CROSS_TOWER_FIRST_MAP_ID && mapId <= CROSS_TOWER_TOP_MAP_ID) return TOWER_STAY;
    if (mapId == SECRET_TREASURE_MAP_ID) return SECRET_TREASURE_STAY;
    for (const auto& arena : gameconfig::cross1V1()) {
        if (mapId == arena.primaryPkMapID()) return arena.primaryPkTime();
        if (mapId == arena.promotePkMapID()) return arena.promotePkTime();
    }
    return 0;
}

}  // namespace

void CrossServers::init() {
    on(&CrossServers::enter);
    on(&CrossServers::quit);
}

void CrossServers::enter(Player& player, const moxproto::m_cross_server_enter_tos& request) {
    moxproto::m_cross_server_enter_toc reply;
    if (!isCrossServerMap(request.map_id())) {
        reply.set_error_code(ERR_CONDITION_NOT_MET);
        reply.set_reason("该地图不是跨服地图");
        return player.send(reply);
    }
    if (const int code = domain<TimedMaps>().refusal(request.map_id())) {
        reply.set_error_code(code);
        return player.send(reply);
    }
    for (const EntryRule& rule : entryRules_) {
        if (const int code = rule(player, request.map_id())) {
            reply.set_error_code(code);
            return player.send(reply);
        }
    }
    // The gates of the map's own row (its level and rebirth tier), as every other way onto a map asks them.
    if (const std::string why = domain<Maps>().refusal(player, request.map_id()); !why.empty()) {
        reply.set_error_code(ERR_CONDITION_NOT_MET);
        reply.set_reason(why);
        return player.send(reply);
    }
    const bool random = request.type() == RANDOM_ENTRY;
    if (random) {
        if (const int code = domain<Roles>().pay(player, MONEY_TYPE_GOLD, RANDOM_ENTRY_PRICE)) {
            reply.set_error_code(code);
            return player.send(reply);
        }
    }
    // Those who come in one after the other stand side by side at the arrival, not on one cell.
    MapCopy& copy = domain<Maps>().shared(request.map_id());
    const Cell arrival = Maps::arrivalCell(request.map_id());
    domain<Maps>().moveTo(player, copy,
                          random ? copy.freeCellNear(arrival, RANDOM_ENTRY_SPREAD) : copy.nearestFreeCell(arrival));
    // The map's own time follows the arrival, as a server tells it; the client forgets the time of the map before.
    if (const int64_t stay = stayOn(request.map_id())) {
        moxproto::m_map_option_toc option;
        option.set_countdown(now() + stay);
        player.send(option);
    }
    player.send(reply);
}

void CrossServers::quit(Player& player, const moxproto::m_cross_server_quit_tos&) {
    domain<Maps>().sendBack(player);
    player.send(moxproto::m_cross_server_quit_toc());
}

DEVSERVER_DOMAIN(CrossServers);

}  // namespace devserver
