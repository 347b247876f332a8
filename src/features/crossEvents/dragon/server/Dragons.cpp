#include "config/derived/CrossServer.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/ActivityCalendar.h"
#include "devserver/domains/Maps.h"
#include "features/crossEvents/server/CopyStates.h"
#include "features/crossServer/kuafu/server/CrossServers.h"
#include "proto/cross_shenlong.pb.h"

namespace devserver {
namespace {

constexpr int64_t DRAGONS_EVENT_SECONDS = 30 * 60, FIRST_BIRTH = 20, REBIRTH = 120;
/// The divine dragon's rows of the activity table: Saturdays, and Wednesdays and Sundays.
constexpr std::initializer_list<int64_t> DRAGON_WINDOWS = {84, 85};

/// A dragon map's copy: its end, and the dragon alive or the time of the next birth.
struct Lair {
    int64_t endTime = 0;
    int64_t dragon = 0;
    bool alive = false;
    int64_t nextBirth = 0;
};

/// The divine dragon as the local server plays it: its dragon is born twenty seconds after the map opens and again two
/// minutes after each birth, and every change is told to the map.
class Dragons : public Domain {
    void init() override {
        domain<CrossServers>().addEntryRule([this](Player&, int64_t mapId) {
            return gameconfig::cfg_cross_shenlong_map2().contains(mapId) &&
                           !domain<ActivityCalendar>().runningAny(DRAGON_WINDOWS)
                       ? ERR_ACTIVITY_NOT_OPEN
                       : 0;
        });
        domain<Maps>().entered.connect(*this, [this](Player& player, MapCopy& copy) {
            const auto* row = gameconfig::cfg_cross_shenlong_map2().find(copy.mapId);
            if (!row) return;
            Lair& lair = lairs_.of(copy);
            if (lair.endTime == 0)
                lair = {domain<ActivityCalendar>().endOf(DRAGON_WINDOWS, DRAGONS_EVENT_SECONDS), row->call_monster_id(),
                        false, now() + FIRST_BIRTH};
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
