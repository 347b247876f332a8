#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <span>
#include <utility>

#include "config/InstanceMaps.h"
#include "config/codes/DevilIslandStates.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "features/crossServer/bonfire/server/Bonfires.h"
#include "proto/cross_devil.pb.h"
#include "tables/monsterVO.h"

namespace devserver {
namespace {

/// A boss of one of the island's maps, and where it stands from the map's arrival cell, in cells: far enough from the
/// others that neither their figures nor their names lie over one another.
struct IslandBoss {
    int64_t typeId;
    Cell offset;
};

constexpr IslandBoss FIELD_BOSSES[] = {
    {40000001, {-7, -6}}, {40000002, {7, -6}}, {40000003, {-7, 6}}, {40000004, {7, 6}}};
constexpr IslandBoss THUNDER_BOSSES[] = {
    {40000201, {-4, -3}}, {40000202, {4, -3}}, {40000203, {-4, 3}}, {40000204, {2, 3}}};
constexpr IslandBoss ABYSS_BOSSES[] = {{40000301, {5, -3}}};

std::span<const IslandBoss> bossesOf(int64_t mapId) {
    switch (mapId) {
        case DEVIL_ISLAND_FIELD_MAP_ID: return FIELD_BOSSES;
        case THUNDER_LAND_MAP_ID: return THUNDER_BOSSES;
        case DEVIL_ABYSS_MAP_ID: return ABYSS_BOSSES;
        default: return {};
    }
}

/// How far from its place a boss may stand when that cell is blocked.
constexpr int ISLAND_BOSS_SPREAD = 2;
constexpr int64_t TRAVELLER_SECONDS = 40 * 60;

/// What the devil island's maps report: the field's bosses, bonfires and traveller, the abyss boss and the thunder
/// land's bosses. The bosses of the field, the thunder land and the abyss stand on their maps, waiting to be fought,
/// and each comes back its type's time after it falls; the reports count down to that return and tell each change to
/// the maps that show it. A boss of the thunder land or the abyss that stands nowhere on its map and is not counted to
/// a return has not come yet: its map hears again once it stands.
class DevilIsland : public Domain {
    void init() override {
        domain<Maps>().opened.connect(*this, [this](MapCopy& copy) {
            if (!bossesOf(copy.mapId).empty() && placed_.insert(copy.mapId).second) placeBosses(copy);
        });
        domain<Maps>().entered.connect(*this, [this](Player& player, MapCopy& copy) { arrive(player, copy); });
        domain<Bonfires>().changed.connect(*this, [this](MapCopy&) { tell(DEVIL_ISLAND_FIELD_MAP_ID); });
        domain<Monsters>().killed.connect(*this, [this](Player&, MapCopy& copy, const moxproto::p_map_monster& boss) {
            fell(copy.mapId, boss.typeid_());
        });
    }

    bool needsTick() const override { return !(returnsAt_.empty() && awaited_.empty()) && server().atEvery(1); }

    /// A boss whose time is up stands again (`Monsters` brings it back), and its map hears it; so does the map of one
    /// that was told as not come yet and stands now.
    void tick(double) override {
        std::set<int64_t> maps;
        for (auto each = returnsAt_.begin(); each != returnsAt_.end();) {
            if (each->second > now()) {
                ++each;
                continue;
            }
            maps.insert(each->first.first);
            each = returnsAt_.erase(each);
        }
        // A map with nobody on it is told anew as somebody comes.
        std::erase_if(awaited_, [&](const auto& boss) {
            return std::ranges::none_of(domain<Maps>().copies(),
                                        [&](const MapCopy* copy) { return copy->mapId == boss.first; });
        });
        for (const auto& [mapId, typeId] : awaited_) {
            if (std::ranges::any_of(domain<Maps>().copies(),
                                    [&](const MapCopy* copy) { return copy->mapId == mapId && stands(*copy, typeId); }))
                maps.insert(mapId);
        }
        for (const int64_t mapId : maps) tell(mapId);
    }

    /// The field's report goes to the safe house and the field; the others' to their own map.
    void tell(int64_t mapId) {
        for (MapCopy* copy : domain<Maps>().copies()) {
            const bool shows = mapId == DEVIL_ISLAND_FIELD_MAP_ID
                                   ? copy->mapId == DEVIL_ISLAND_FIELD_MAP_ID || copy->mapId == DEVIL_ISLAND_MAP_ID
                                   : copy->mapId == mapId;
            if (!shows) continue;
            if (mapId == DEVIL_ISLAND_FIELD_MAP_ID) copy->broadcast(mission());
            if (mapId == THUNDER_LAND_MAP_ID) copy->broadcast(thunder(*copy));
            if (mapId == DEVIL_ABYSS_MAP_ID) copy->broadcast(abyss(*copy));
        }
    }

    /// Once a map: a boss kept on its shared copy outlives the copy's closing, and comes back after its death by
    /// itself.
    void placeBosses(MapCopy& copy) {
        const Cell arrival = Maps::arrivalCell(copy.mapId);
        for (const IslandBoss& boss : bossesOf(copy.mapId)) {
            if (!gameconfig::monsterVO().contains(boss.typeId)) continue;
            const Cell place{arrival.x + boss.offset.x, arrival.y + boss.offset.y};
            domain<Monsters>().spawn(copy, boss.typeId, copy.freeCellNear(place, ISLAND_BOSS_SPREAD),
                                     {.returns = true, .aggressive = false, .kept = true});
        }
    }

    void fell(int64_t mapId, int64_t typeId) {
        const auto bosses = bossesOf(mapId);
        if (std::ranges::find(bosses, typeId, &IslandBoss::typeId) == bosses.end()) return;
        returnsAt_[{mapId, typeId}] = now() + gameconfig::monsterVO().at(typeId).rebirthTime();
        tell(mapId);
    }

    void arrive(Player& player, MapCopy& copy) {
        if (copy.mapId == DEVIL_ISLAND_MAP_ID || copy.mapId == DEVIL_ISLAND_FIELD_MAP_ID) return player.send(mission());
        if (copy.mapId == DEVIL_ABYSS_MAP_ID) return player.send(abyss(copy));
        if (copy.mapId == THUNDER_LAND_MAP_ID) return player.send(thunder(copy));
    }

    /// When a fallen boss of the map comes back; 0 while it stands.
    int64_t returnOf(int64_t mapId, int64_t typeId) const {
        const auto back = returnsAt_.find({mapId, typeId});
        return back != returnsAt_.end() && back->second > now() ? back->second : 0;
    }

    /// Whether a boss of the type stands on the copy, to be fought.
    bool stands(const MapCopy& copy, int64_t typeId) const {
        return std::ranges::any_of(copy.monsters, [&](const auto& each) {
            return each.second.typeid_() == typeId && domain<Monsters>().canBeFought(each.first);
        });
    }

    /// A boss of the thunder land or the abyss that stands on the copy can be fought; a fallen one is killed until it
    /// returns; one that is neither has not come yet, and is awaited.
    void describe(moxproto::p_devil_boss& record, const MapCopy& copy, int64_t typeId) {
        record.set_typeid_(typeId);
        const std::pair key{copy.mapId, typeId};
        awaited_.erase(key);
        if (const int64_t back = returnOf(copy.mapId, typeId)) {
            record.set_state(DEVIL_BOSS_KILLED);
            record.set_time(back);
        } else if (stands(copy, typeId)) {
            record.set_state(DEVIL_BOSS_KILLABLE);
        } else {
            record.set_state(DEVIL_BOSS_NOT_SPAWNED);
            awaited_.insert(key);
        }
    }

    moxproto::m_cross_devil_mission_toc mission() const {
        moxproto::m_cross_devil_mission_toc report;
        for (const IslandBoss& boss : FIELD_BOSSES) {
            auto& record = *report.add_boss_list();
            record.set_typeid_(boss.typeId);
            if (const int64_t back = returnOf(DEVIL_ISLAND_FIELD_MAP_ID, boss.typeId)) {
                record.set_state(1);
                record.set_time(back);
            }
        }
        domain<Bonfires>().describe(report);
        // The time traveller stands on the field for good.
        report.set_npc_status(1);
        report.set_npc_time(now() + TRAVELLER_SECONDS);
        return report;
    }

    moxproto::m_cross_devil_thunder_info_toc thunder(const MapCopy& copy) {
        moxproto::m_cross_devil_thunder_info_toc report;
        for (const IslandBoss& boss : THUNDER_BOSSES) describe(*report.add_boss_list(), copy, boss.typeId);
        return report;
    }

    moxproto::m_cross_devil_abyss_info_toc abyss(const MapCopy& copy) {
        moxproto::m_cross_devil_abyss_info_toc report;
        describe(*report.mutable_boss_info(), copy, ABYSS_BOSSES[0].typeId);
        return report;
    }

    /// The maps whose bosses have been placed.
    std::set<int64_t> placed_;
    /// The fallen bosses, by map and type: when each comes back.
    std::map<std::pair<int64_t, int64_t>, int64_t> returnsAt_;
    /// The bosses, by map and type, whose map was told that they have not come yet.
    std::set<std::pair<int64_t, int64_t>> awaited_;
};

}  // namespace

DEVSERVER_DOMAIN(DevilIsland);

}  // namespace devserver
