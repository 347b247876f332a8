#include <fmt/format.h>

#include "devserver/core/Domain.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Roles.h"
#include "proto/chat.pb.h"
#include "proto/svip_map.pb.h"
#include "tables/mapServerVO.h"
#include "tables/svip_map.h"

namespace devserver {
namespace {

/// The super-VIP boss maps of the boss hall: a role that meets the map's entry levels is taken there.
class SvipMaps : public Domain {
    void init() override { on(&SvipMaps::enter); }

    void enter(Player& player, const moxproto::m_svip_map_enter_tos& request) {
        if (const std::string why = refusal(player, request.map_id()); !why.empty()) {
            moxproto::m_chat_in_channel_toc tip;
            tip.set_reason(why);
            return player.send(tip);
        }
        domain<Maps>().moveTo(player, request.map_id());
    }

    static std::string refusal(Player& player, int64_t mapId) {
        bool listed = false;
        for (const auto row : gameconfig::svip_map()) listed = listed || row.map_id() == mapId;
        const auto map = gameconfig::mapServerVO().find(mapId);
        if (!listed || !map) return "该地图不存在";
        const auto& attr = Roles::of(player).attr();
        if (attr.level() < map->enter_level()) return fmt::format("达到{}级才能进入该地图", map->enter_level());
        if (attr.grade() < map->enter_reincarnation())
            return fmt::format("达到{}转才能进入该地图", map->enter_reincarnation());
        if (attr.super_vip_level() < map->enter_super_vip_level()) return "至尊VIP等级不足";
        return {};
    }
};
DEVSERVER_DOMAIN(SvipMaps);

}  // namespace
}  // namespace devserver
