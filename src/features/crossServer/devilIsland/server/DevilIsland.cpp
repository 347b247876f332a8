#include <algorithm>
#include <iterator>
#include <map>

#include "config/InstanceMaps.h"
#include "config/codes/DevilIslandStates.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "features/crossServer/bonfire/server/Bonfires.h"
#include "proto/cross_devil.pb.h"
#include "tables/monsterVO.h"

namespace devserver {
namespace {

constexpr int64_t FIELD_BOSSES[] = {40000001, 40000002, 40000003, 40000004};
/// Where each field boss stands from the field's arrival cell, in cells, far enough apart that neither their figures
/// nor their names lie over one another.
constexpr Cell FIELD_BOSS_OFFSETS[] = {{-7, -6}, {7, -6}, {-7, 6}, {7, 6}};
/// How far from its place a boss may stand when that cell is blocked.
constexpr int FIELD_BOSS_SPREAD = 2;
constexpr int64_t RESPAWN_SECONDS = 20 * 60, TRAVELLER_SECONDS = 40 * 60;

/// What the devil island's maps report on arrival: the field's bosses, bonfires and traveller, the abyss boss, the
/// thunder land's bosses. The field's four bosses stand on it, waiting to be fought, and each comes back its type's
/// time after it falls, which the field's report counts down to; the rest stand still on the local server.
class DevilIsland : public Domain {
    void init() override {
        domain<Maps>().opened.connect(*this, [this](MapCopy& copy) {
            if (copy.mapId == DEVIL_ISLAND_FIELD_MAP_ID && !bossesPlaced_) placeBosses(copy);
        });
        domain<Maps>().entered.connect(*this, [this](Player& player, MapCopy& copy) { arrive(player, copy.mapId); });
        domain<Bonfires>().changed.connect(*this, [this](MapCopy&) { tellTheIsland(); });
        domain<Monsters>().killed.connect(*this, [this](Player&, MapCopy& copy, const moxproto::p_map_monster& boss) {
            if (copy.mapId == DEVIL_ISLAND_FIELD_MAP_ID) fell(copy, boss.typeid_());
        });
    }

    bool needsTick() const override { return !returnsAt_.empty() && server().atEvery(1); }

    /// A boss whose time is up stands again (`Monsters` brings it back), and the field hears it.
    void tick(double) override {
        bool back = false;
        for (auto each = returnsAt_.begin(); each != returnsAt_.end();) {
            back = back || each->second <= now();
            each = each->second <= now() ? returnsAt_.erase(each) : std::next(each);
        }
        if (back) tellTheIsland();
    }

    /// The safe house and the field show the field's report.
    void tellTheIsland() const {
        for (MapCopy* copy : domain<Maps>().copies()) {
            if (copy->mapId == DEVIL_ISLAND_FIELD_MAP_ID || copy->mapId == DEVIL_ISLAND_MAP_ID)
                copy->broadcast(mission());
        }
    }

    /// Once: a boss kept on the field's shared copy outlives the copy's closing, and comes back after its death by
    /// itself.
    void placeBosses(MapCopy& copy) {
        bossesPlaced_ = true;
        const Cell arrival = Maps::arrivalCell(copy.mapId);
        for (size_t i = 0; i < std::size(FIELD_BOSSES); ++i) {
            if (!gameconfig::monsterVO().contains(FIELD_BOSSES[i])) continue;
            const Cell place{arrival.x + FIELD_BOSS_OFFSETS[i].x, arrival.y + FIELD_BOSS_OFFSETS[i].y};
            domain<Monsters>().spawn(copy, FIELD_BOSSES[i], copy.freeCellNear(place, FIELD_BOSS_SPREAD),
                                     {.returns = true, .aggressive = false, .kept = true});
        }
    }

    void fell(MapCopy& copy, int64_t typeId) {
        if (std::ranges::find(FIELD_BOSSES, typeId) == std::end(FIELD_BOSSES)) return;
        returnsAt_[typeId] = now() + gameconfig::monsterVO().at(typeId).rebirthTime();
        copy.broadcast(mission());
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
        for (const int64_t typeId : FIELD_BOSSES) {
            auto& boss = *report.add_boss_list();
            boss.set_typeid_(typeId);
            if (const auto back = returnsAt_.find(typeId); back != returnsAt_.end() && back->second > now()) {
                boss.set_state(1);
                boss.set_time(back->second);
            }
        }
        domain<Bonfires>().describe(report);
        // The time traveller stands on the field for good.
        report.set_npc_status(1);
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

    bool bossesPlaced_ = false;
    /// The fallen field bosses, by type: when each comes back.
    std::map<int64_t, int64_t> returnsAt_;
};

}  // namespace

DEVSERVER_DOMAIN(DevilIsland);

}  // namespace devserver
