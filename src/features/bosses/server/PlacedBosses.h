#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "config/derived/Placements.h"
#include "devserver/domains/Monsters.h"
#include "tables/monsterVO.h"

namespace devserver {

/// Bosses that are their maps' own monsters: each stands from its map's placing until it dies, and again once its
/// rebirth time has passed. They are kept placed on their maps' shared copies (`keepOnTheirMaps`), so that a copy that
/// closes and opens again has each as it stood, and one that died only at its return. What a boss hall reports of them
/// follows this record.
class PlacedBosses {
public:
    struct Boss {
        int64_t mapId = 0;
        int64_t typeId = 0;
        int64_t bornAt = 0;
        /// False from a death until the return has been told.
        bool toldBorn = true;

        bool standsAt(int64_t now) const { return bornAt <= now; }
    };

    /// Keeps the boss when its map places it (once), standing until it dies: at any time the clock reads, since a
    /// developer may move it back before the server's start.
    void add(int64_t mapId, int64_t typeId) {
        if (!holds(mapId, typeId) && gameconfig::elementpos3().contains({gameconfig::PLACEMENT_MONSTER, mapId, typeId}))
            bosses_.push_back({.mapId = mapId, .typeId = typeId, .bornAt = 0});
    }

    /// A monster of the map died: the first standing boss of its type waits for its rebirth time. That boss, or null.
    Boss* died(int64_t mapId, int64_t typeId, int64_t now) {
        const auto found = std::ranges::find_if(bosses_, [&](const Boss& boss) {
            return boss.mapId == mapId && boss.typeId == typeId && boss.standsAt(now);
        });
        if (found == bosses_.end()) return nullptr;
        found->bornAt = now + gameconfig::monsterVO().at(typeId).rebirthTime();
        found->toldBorn = false;
        return &*found;
    }

    /// Has the bosses kept placed on their maps; the record must outlive the monsters' domain's use of it, as a
    /// domain's member does.
    void keepOnTheirMaps(Monsters& monsters) const {
        monsters.keepPlacedWhere([this](int64_t mapId, int64_t typeId) { return holds(mapId, typeId); });
    }
    /// Whether it keeps a record of the map's monsters of the type.
    bool holds(int64_t mapId, int64_t typeId) const {
        return std::ranges::any_of(bosses_,
                                   [&](const Boss& boss) { return boss.mapId == mapId && boss.typeId == typeId; });
    }

    /// Whether a boss's rebirth time has passed and its return is still to be told.
    bool returnsDue(int64_t now) const {
        return std::ranges::any_of(bosses_, [now](const Boss& boss) { return !boss.toldBorn && boss.standsAt(now); });
    }
    /// `back` hears each such return, once.
    void tellReturns(int64_t now, const std::function<void(const Boss&)>& back) {
        for (Boss& boss : bosses_) {
            if (boss.toldBorn || !boss.standsAt(now)) continue;
            boss.toldBorn = true;
            back(boss);
        }
    }

    const std::vector<Boss>& all() const { return bosses_; }

private:
    std::vector<Boss> bosses_;
};

}  // namespace devserver
