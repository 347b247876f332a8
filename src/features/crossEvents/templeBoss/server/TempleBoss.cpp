#include "config/InstanceMaps.h"
#include "devserver/core/ErrorCodes.h"
#include "devserver/domains/ActivityCalendar.h"
#include "devserver/domains/Maps.h"
#include "features/crossEvents/server/CopyStates.h"
#include "features/crossServer/kuafu/server/CrossServers.h"
#include "proto/cross_magic.pb.h"
#include "tables/cross_magic.h"

namespace devserver {
namespace {

constexpr int64_t TEMPLE_ROW = 2, TEMPLE_BOSS_EVENT_SECONDS = 30 * 60, BOSS_SECONDS = 60, FLUSH_AHEAD = 5;
constexpr int ALIVE = 2, WAITING = 1;
/// The temple's daily half-hours in the activity calendar.
constexpr int64_t TEMPLE_SLOTS[] = {72, 73, 74};

/// The temple on one copy of its map: which boss stands, and when the next comes.
struct Temple {
    int64_t endTime = 0;
    size_t boss = 0;
    int64_t nextAt = 0;
    bool flushed = false;
};

/// The temple boss as the local server plays it: open in its slots of the calendar only, a boss a minute, each
/// announced five seconds ahead.
class TempleBoss : public Domain {
    void init() override {
        domain<CrossServers>().addEntryRule([this](Player&, int64_t mapId) {
            return mapId == CROSS_TEMPLE_BOSS_MAP_ID && !runningSlot() ? ERR_ACTIVITY_NOT_OPEN : 0;
        });
        domain<Maps>().entered.connect(*this, [this](Player& player, MapCopy& copy) {
            if (copy.mapId != CROSS_TEMPLE_BOSS_MAP_ID) return;
            Temple& temple = temples_.of(copy);
            if (temple.endTime == 0) {
                const auto slot = runningSlot();
                const auto left = slot ? domain<ActivityCalendar>().secondsLeft(*slot) : std::nullopt;
                temple.endTime = now() + left.value_or(TEMPLE_BOSS_EVENT_SECONDS);
                temple.nextAt = now() + BOSS_SECONDS;
            }
            player.send(infoOf(temple));
        });
    }

    /// The slot that runs now, by the calendar or as the developer said.
    std::optional<int64_t> runningSlot() {
        for (int64_t slot : TEMPLE_SLOTS)
            if (domain<ActivityCalendar>().running(slot)) return slot;
        return std::nullopt;
    }

    static std::vector<int64_t> bosses() {
        const auto row = gameconfig::cross_magic().find(TEMPLE_ROW);
        return row ? row->boss_list() : std::vector<int64_t>{};
    }

    moxproto::m_cross_magic_info_toc infoOf(const Temple& temple) const {
        const auto list = bosses();
        moxproto::m_cross_magic_info_toc info;
        info.set_left_time(std::max<int64_t>(0, temple.endTime - now()));
        auto* current = info.mutable_cur_boss();
        auto* next = info.mutable_next_boss();
        if (temple.boss < list.size()) {
            current->set_key(list[temple.boss]);
            current->set_val(ALIVE);
        }
        if (temple.boss + 1 < list.size()) {
            next->set_key(list[temple.boss + 1]);
            next->set_val(WAITING);
        }
        return info;
    }

    bool needsTick() const override { return !temples_.empty(); }

    void tick(double) override {
        temples_.prune();
        for (MapCopy* copy : domain<Maps>().copies()) {
            Temple* temple = copy->mapId == CROSS_TEMPLE_BOSS_MAP_ID ? temples_.find(*copy) : nullptr;
            if (!temple || temple->boss >= bosses().size()) continue;
            if (!temple->flushed && now() >= temple->nextAt - FLUSH_AHEAD) {
                temple->flushed = true;
                moxproto::m_cross_magic_flush_toc flush;
                flush.set_left_time(FLUSH_AHEAD);
                copy->broadcast(flush);
            }
            if (now() < temple->nextAt) continue;
            ++temple->boss;
            temple->nextAt = now() + BOSS_SECONDS;
            temple->flushed = false;
            copy->broadcast(infoOf(*temple));
        }
    }

    CopyStates<Temple> temples_;
};

}  // namespace

DEVSERVER_DOMAIN(TempleBoss);

}  // namespace devserver
