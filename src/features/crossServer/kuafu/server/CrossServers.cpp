#include "config/WorldConstants.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Maps.h"
#include "proto/cross_server.pb.h"
#include "tables/mapServerVO.h"

namespace devserver {
namespace {

bool isCrossServerMap(int64_t mapId) {
    const auto map = gameconfig::mapServerVO().find(mapId);
    return map && map->is_copy() == MAP_KIND_CROSS_SERVER;
}

/// Takes the role onto any cross-server map and back to the field map it came from. The modes' rules are scripts.
class CrossServers : public Domain {
    void init() override {
        on(&CrossServers::enter);
        on(&CrossServers::quit);
    }

    void enter(Player& player, const moxproto::m_cross_server_enter_tos& request) {
        moxproto::m_cross_server_enter_toc reply;
        if (!isCrossServerMap(request.map_id())) {
            reply.set_error_code(ERR_CONDITION_NOT_MET);
            reply.set_reason("该地图不是跨服地图");
            return player.send(reply);
        }
        domain<Maps>().moveTo(player, request.map_id());
        player.send(reply);
    }

    void quit(Player& player, const moxproto::m_cross_server_quit_tos&) {
        domain<Maps>().sendBack(player);
        player.send(moxproto::m_cross_server_quit_toc());
    }
};

}  // namespace

DEVSERVER_DOMAIN(CrossServers);

}  // namespace devserver
