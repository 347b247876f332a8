#include "config/InstanceMaps.h"
#include "config/codes/DevilIslandStates.h"
#include "devserver/domains/Maps.h"
#include "proto/cross_devil.pb.h"

namespace devserver {
namespace {

constexpr int64_t FIELD_BOSSES[] = {40000001, 40000002, 40000003, 40000004};
constexpr int64_t RESPAWN_SECONDS = 20 * 60, BONFIRE_SECONDS = 10 * 60, TRAVELLER_SECONDS = 40 * 60;

/// What the devil island's maps report on arrival: the field's bosses, bonfires and traveller, the abyss boss, the
/// thunder land's bosses. They stand still on the local server.
class DevilIsland : public Domain {
    void init() override {
        domain<Maps>().entered.connect(*this, [this](Player& player, MapCopy& copy) { arrive(player, copy.mapId); });
    }

    void arrive(Player& player, int64_t mapId) {
        if (mapId == DEVIL_ISLAND_MAP_ID || mapId == DEVIL_ISLAND_FIELD_MAP_ID) return player.send(mission());
        if (mapId == DEVIL_ABYSS_MAP_ID) {
            moxproto::m_cross_devil_abyss_info_toc abyss;
            abyss.mutable_boss_info()->set_typeid_(FIELD_BOSSES[3]);
            abyss.mutable_boss_info()->set_state(DEVIL_BOSS_KILLABLE);
            return player.send(abyss);
        }
        if (mapId == THUNDER_LAND_MAP_ID) return player.send(thunder());
    }

    moxproto::m_cross_devil_mission_toc mission() const {
        moxproto::m_cross_devil_mission_toc report;
        for (int64_t place = 0; const int64_t typeId : FIELD_BOSSES) {
            auto& boss = *report.add_boss_list();
            boss.set_typeid_(typeId);
            // Every other boss has been killed and waits to come back.
            if (place++ % 2 == 1) {
                boss.set_state(1);
                boss.set_time(now() + RESPAWN_SECONDS);
            }
        }
        report.set_big_bonfire_status(1);
        report.set_big_bonfire_remain(3);
        report.set_little_bonfire_reborn(now() + BONFIRE_SECONDS);
        report.set_npc_time(now() + TRAVELLER_SECONDS);
        return report;
    }

    moxproto::m_cross_devil_thunder_info_toc thunder() const {
        moxproto::m_cross_devil_thunder_info_toc report;
        for (int64_t place = 0; const int64_t typeId : FIELD_BOSSES) {
            auto& boss = *report.add_boss_list();
            boss.set_typeid_(typeId);
            boss.set_state(place++ == 0 ? DEVIL_BOSS_KILLABLE : DEVIL_BOSS_NOT_SPAWNED);
            if (place == 3) boss.set_time(now() + RESPAWN_SECONDS);
        }
        return report;
    }
};

}  // namespace

DEVSERVER_DOMAIN(DevilIsland);

}  // namespace devserver
