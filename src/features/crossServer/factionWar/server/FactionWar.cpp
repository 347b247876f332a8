#include "config/InstanceMaps.h"
#include "devserver/domains/Maps.h"
#include "proto/cross_faction.pb.h"

namespace devserver {
namespace {

constexpr int64_t BATTLE_SECONDS = 30 * 60, CHEST_PERIOD = 5 * 60;

/// The faction war's state as its map reports it on arrival; the battle itself stands still on the local server.
class FactionWar : public Domain {
    void init() override {
        domain<Maps>().entered.connect(*this, [this](Player& player, MapCopy& copy) {
            if (copy.mapId == CROSS_FACTION_WAR_MAP_ID) report(player);
        });
    }

    void report(Player& player) {
        moxproto::m_cross_faction_info_toc info;
        info.set_end_time(now() + BATTLE_SECONDS);
        info.set_refresh_time((now() / CHEST_PERIOD + 1) * CHEST_PERIOD);
        const auto side = [](moxproto::p_faction_info& faction, int64_t score, int64_t kills) {
            faction.set_total_score(score);
            faction.set_collect_num(3);
            faction.set_monster_num(12);
            faction.set_boss_num(1);
            faction.set_role_num(kills);
        };
        side(*info.mutable_info1(), 1520, 27);
        side(*info.mutable_info2(), 1380, 31);
        player.send(info);
    }
};

}  // namespace

DEVSERVER_DOMAIN(FactionWar);

}  // namespace devserver
