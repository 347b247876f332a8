#include "config/derived/CrossServer.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/TimedMaps.h"
#include "features/crossEvents/server/CopyStates.h"
#include "proto/cross_shenlong.pb.h"

namespace devserver {
namespace {

constexpr int64_t FIRST_BIRTH = 20, REBIRTH = 120;

/// A dragon map's copy: its end, and the dragon alive or the time of the next birth.
struct Lair {
    int64_t endTime = 0;
    int64_t dragon = 0;
    bool alive = false;
    int64_t nextBirth = 0;
};

/// The divine dragon as the local server plays it, on timed maps (`TimedMaps`): its dragon is born twenty seconds
/// after the map opens and again two minutes after each birth until the window ends, and every change is told to the
/// map.
class Dragons : public Domain {
    void init() override {
        domain<Maps>().entered.connect(*this, [this](Player& player, MapCopy& copy) {
            const auto* row = gameconfig::cfg_cross_shenlong_map2().find(copy.mapId);
            if (!row) return;
            Lair& lair = lairs_.of(copy);
            if (lair.endTime == 0)
                lair = {domain<TimedMaps>().endOf(copy.mapId), row->call_monster_id(), false, now() + FIRST_BIRTH};
            player.send(stateOf(lair));
        });
    }

    moxproto::m_cross_shenlong_map_info_toc stateOf(const Lair& lair) const {
        moxproto::m_cross_shenlong_map_info_toc state;
        state.set_act_end_time(lair.endTime);
        if (lair.alive) state.set_cur_monster(lair.dragon);
        state.set_next_monster(lair.dragon);
        state.set_next_call_time(lair.nextBirth);
        return state;
    }

    bool needsTick() const override { return !lairs_.empty(); }

    void tick(double) override {
        lairs_.prune();
        for (MapCopy* copy : domain<Maps>().copies()) {
            Lair* lair = lairs_.find(*copy);
            if (!lair || now() < lair->nextBirth || now() >= lair->endTime) continue;
            lair->alive = true;
            lair->nextBirth = now() + REBIRTH;
            copy->broadcast(stateOf(*lair));
        }
    }

    CopyStates<Lair> lairs_;
};

}  // namespace

DEVSERVER_DOMAIN(Dragons);

}  // namespace devserver
