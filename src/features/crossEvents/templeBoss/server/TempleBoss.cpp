#include "config/InstanceMaps.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "devserver/domains/TimedMaps.h"
#include "features/crossEvents/server/CopyStates.h"
#include "proto/cross_magic.pb.h"
#include "tables/cross_magic.h"

namespace devserver {
namespace {

constexpr int64_t TEMPLE_ROW = 2, BOSS_SECONDS = 60, FLUSH_AHEAD = 5;
/// A boss's state as the temple's panel colours it: still to come, standing, killed.
constexpr int WAITING = 1, STANDING = 2, KILLED = 3;

/// The temple on one copy of its map: which boss is the current one, and when the next comes after its death.
struct Temple {
    int64_t endTime = 0;
    size_t boss = 0;
    /// Set while the current boss lies dead and the next is on its way.
    std::optional<int64_t> nextAt;
    bool flushed = false;
};

/// The temple boss as the local server plays it, on a timed map (`TimedMaps`) open in its daily half-hours of the
/// calendar. The bosses of the list stand one at a time on the temple's cell; the next comes a minute after the
/// current one dies, announced five seconds ahead, and the temple tells whoever is there which boss stands and which
/// comes next.
class TempleBoss : public Domain {
    void init() override {
        domain<Maps>().entered.connect(*this, [this](Player& player, MapCopy& copy) {
            if (copy.mapId != CROSS_TEMPLE_BOSS_MAP_ID) return;
            Temple& temple = temples_.of(copy);
            if (temple.endTime == 0) open(copy, temple);
            player.send(infoOf(temple));
        });
        domain<Monsters>().killed.connect(*this, [this](Player&, MapCopy& copy, const moxproto::p_map_monster& dead) {
            Temple* temple = copy.mapId == CROSS_TEMPLE_BOSS_MAP_ID ? temples_.find(copy) : nullptr;
            const auto list = bosses();
            if (!temple || temple->nextAt || temple->boss >= list.size() || dead.typeid_() != list[temple->boss])
                return;
            if (temple->boss + 1 < list.size()) {
                temple->nextAt = now() + BOSS_SECONDS;
            } else {
                ++temple->boss;
            }
            copy.broadcast(infoOf(*temple));
        });
    }

    /// The first role in opens the temple: its time runs to the end of the slot, and its first boss stands.
    void open(MapCopy& copy, Temple& temple) {
        temple.endTime = domain<TimedMaps>().endOf(copy.mapId);
        bring(copy, temple);
    }

    void bring(MapCopy& copy, const Temple& temple) {
        const auto row = gameconfig::cross_magic().find(TEMPLE_ROW);
        const auto list = bosses();
        if (!row || temple.boss >= list.size()) return;
        const config::GridPoint cell = row->born_pos();
        domain<Monsters>().spawn(copy, list[temple.boss], {cell.x, cell.y});
    }

    static std::vector<int64_t> bosses() {
        const auto row = gameconfig::cross_magic().find(TEMPLE_ROW);
        return row ? row->boss_list() : std::vector<int64_t>{};
    }

    /// The current boss standing or killed, the next one to come; none of either once the list is through.
    moxproto::m_cross_magic_info_toc infoOf(const Temple& temple) const {
        const auto list = bosses();
        moxproto::m_cross_magic_info_toc info;
        info.set_left_time(std::max<int64_t>(0, temple.endTime - now()));
        auto* current = info.mutable_cur_boss();
        auto* next = info.mutable_next_boss();
        if (temple.boss < list.size()) {
            current->set_key(list[temple.boss]);
            current->set_val(temple.nextAt ? KILLED : STANDING);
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
            if (!temple || !temple->nextAt) continue;
            if (!temple->flushed && now() >= *temple->nextAt - FLUSH_AHEAD) {
                temple->flushed = true;
                moxproto::m_cross_magic_flush_toc flush;
                flush.set_left_time(FLUSH_AHEAD);
                copy->broadcast(flush);
            }
            if (now() < *temple->nextAt) continue;
            ++temple->boss;
            temple->nextAt.reset();
            temple->flushed = false;
            bring(*copy, *temple);
            copy->broadcast(infoOf(*temple));
        }
    }

    CopyStates<Temple> temples_;
};

}  // namespace

DEVSERVER_DOMAIN(TempleBoss);

}  // namespace devserver
