#include <fmt/format.h>

#include "devserver/core/Domain.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/Roles.h"
#include "features/bosses/server/PlacedBosses.h"
#include "proto/svip_map.pb.h"
#include "tables/mapServerVO.h"
#include "tables/svip_map.h"

namespace devserver {
namespace {

/// The super-VIP boss maps of the boss hall: a role that meets the map's entry levels is taken there. Each map's boss
/// is the map's own monster: every role hears on entering the game when each is born next, now while it stands, its
/// death and rebirth time later, and everybody hears each death.
class SvipMaps : public Domain {
    void init() override {
        on(&SvipMaps::enter);
        for (const auto row : gameconfig::svip_map()) bosses_.add(row.map_id(), row.typeid_());
        domain<Monsters>().killed.connect(*this, [this](Player&, MapCopy& copy, const moxproto::p_map_monster& dead) {
            if (const auto* boss = bosses_.died(copy.mapId, dead.typeid_(), now())) {
                moxproto::m_svip_map_update_toc update;
                *update.mutable_svip_map_boss_info() = recordOf(*boss);
                server().broadcast(update);
            }
        });
        bosses_.keepOnTheirMaps(domain<Monsters>());
    }

    void onEnterGame(Player& player) override {
        moxproto::m_svip_map_info_toc list;
        for (const auto& boss : bosses_.all()) *list.add_svip_map_boss_info() = recordOf(boss);
        player.send(list);
    }

    static moxproto::p_svip_map_boss recordOf(const PlacedBosses::Boss& boss) {
        moxproto::p_svip_map_boss record;
        record.set_map_id(boss.mapId);
        record.set_type_id(boss.typeId);
        record.set_born_time(boss.bornAt);
        return record;
    }

    void enter(Player& player, const moxproto::m_svip_map_enter_tos& request) {
        // A refusal is the reply of the request's own method, so that the client ends the move it asked for.
        moxproto::m_svip_map_enter_toc reply;
        if (const std::string why = refusal(player, request.map_id()); !why.empty()) {
            reply.set_err_code(ERR_CONDITION_NOT_MET);
            reply.set_reason(why);
            return player.send(reply);
        }
        player.send(reply);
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

    PlacedBosses bosses_;
};
DEVSERVER_DOMAIN(SvipMaps);

}  // namespace
}  // namespace devserver
