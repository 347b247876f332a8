#include "config/derived/CrossServer.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/TimedMaps.h"
#include "features/crossEvents/server/CopyStates.h"
#include "proto/cross_shenlong.pb.h"

namespace devserver {
namespace {

constexpr int64_t FIRST_BIRTH = 20, REBIRTH = 120;

/// A dragon map's copy: its end, whether its dragon stands, the time of the next birth (0 for none) and where it was
/// last seen.
struct Lair {
    int64_t endTime = 0;
    int64_t dragon = 0;
    bool alive = false;
    int64_t nextBirth = 0;
    Cell den{};
};

/// The divine dragon as the local server plays it, on timed maps (`TimedMaps`). The map's own dragon of its
/// placements stands when the map opens; else one is born twenty seconds after. Each is born again two minutes after
/// its death while the window runs, where the last one fell, and every birth and death is told to the map, so that its
/// panel names the dragon standing, or counts down to the next.
class Dragons : public Domain {
    void init() override {
        domain<Maps>().entered.connect(*this, [this](Player& player, MapCopy& copy) {
            const auto* row = gameconfig::cfg_cross_shenlong_map2().find(copy.mapId);
            if (!row) return;
            Lair& lair = lairs_.of(copy);
            if (lair.endTime == 0) open(copy, lair, *row);
            player.send(stateOf(lair));
        });
        domain<Monsters>().killed.connect(*this, [this](Player&, MapCopy& copy, const moxproto::p_map_monster& dead) {
            Lair* lair = lairs_.find(copy);
            if (!lair || !lair->alive || dead.typeid_() != lair->dragon) return;
            lair->alive = false;
            lair->den = cellOf(dead.pos());
            const int64_t next = now() + REBIRTH;
            lair->nextBirth = next < lair->endTime ? next : 0;
            copy.broadcast(stateOf(*lair));
        });
    }

    /// A dragon that the map does not place is born in the middle of the row's first spawn area.
    void open(MapCopy& copy, Lair& lair, const gameconfig::cfg_cross_shenlong_mapRow& row) {
        lair.endTime = domain<TimedMaps>().endOf(copy.mapId);
        lair.dragon = row.call_monster_id();
        const moxproto::p_map_monster* standing = standingOn(copy, lair.dragon);
        lair.alive = standing != nullptr;
        if (standing) {
            lair.den = cellOf(standing->pos());
        } else if (const auto areas = row.birth(); !areas.empty() && areas.front().size() >= 4) {
            const auto& area = areas.front();
            lair.den = {static_cast<int>((area[0] + area[2]) / 2), static_cast<int>((area[1] + area[3]) / 2)};
        }
        lair.nextBirth = lair.alive ? 0 : now() + FIRST_BIRTH;
    }

    const moxproto::p_map_monster* standingOn(const MapCopy& copy, int64_t dragon) const {
        for (const auto& [id, monster] : copy.monsters)
            if (monster.typeid_() == dragon && domain<Monsters>().canBeFought(id)) return &monster;
        return nullptr;
    }

    moxproto::m_cross_shenlong_map_info_toc stateOf(const Lair& lair) const {
        moxproto::m_cross_shenlong_map_info_toc state;
        state.set_act_end_time(lair.endTime);
        if (lair.alive) state.set_cur_monster(lair.dragon);
        if (lair.nextBirth > 0) {
            state.set_next_monster(lair.dragon);
            state.set_next_call_time(lair.nextBirth);
        }
        return state;
    }

    bool needsTick() const override { return !lairs_.empty(); }

    void tick(double) override {
        lairs_.prune();
        for (MapCopy* copy : domain<Maps>().copies()) {
            Lair* lair = lairs_.find(*copy);
            if (!lair || lair->nextBirth == 0 || now() < lair->nextBirth || now() >= lair->endTime) continue;
            if (!standingOn(*copy, lair->dragon)) domain<Monsters>().spawn(*copy, lair->dragon, lair->den);
            lair->alive = true;
            lair->nextBirth = 0;
            copy->broadcast(stateOf(*lair));
        }
    }

    CopyStates<Lair> lairs_;
};

}  // namespace

DEVSERVER_DOMAIN(Dragons);

}  // namespace devserver
