/*
 * Plays the server's part for the treasure maps. Entering one takes the scroll and sends the boss
 * list; a kill records when the boss returns and tells the copy; the tick drops the record when
 * that time comes and tells the copy again. A boss is alive exactly when it has no record in
 * deaths_, so every message is built from that one map.
 */
#include "base/Containers.h"
#include "config/codes/TreasureBossStates.h"
#include "config/derived/Instances.h"
#include "config/derived/Placements.h"
#include "devserver/domains/Bag.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "proto/dabao_fb.pb.h"
#include "tables/mapServerVO.h"
#include "tables/monsterVO.h"

namespace devserver {
namespace {

/// A monster that takes this long to return counts as a boss.
constexpr int64_t BOSS_REBIRTH_SECONDS = 300;

// The type must have a row in the monster table, as at() does not allow for a missing one.
int64_t rebirthTime(int64_t typeId) {
    return gameconfig::monsterVO().at(typeId).rebirthTime();
}

/// The treasure maps are shared fields. This takes their entry scrolls and reports their bosses.
class TreasureMaps : public Domain {
    // The handle is tested before it is used, since the copy may be gone before the boss returns.
    struct Death {
        Handle<MapCopy> copy;
        int64_t returnsAt = 0;
    };

    void init() override {
        on(&TreasureMaps::listBosses);
        // Remembers the map just left, which takeScroll() compares with the one entered. It has to
        // be noted before the entry is handled, or the scroll would be judged by an older map.
        domain<Maps>().left.connect(*this,
                                    [this](Player& player, MapCopy& copy) { cameFrom_[player.id] = copy.mapId; });
        domain<Maps>().entered.connect(*this, [this](Player& player, MapCopy& copy) {
            if (!gameconfig::dabaoFbVO2().contains(copy.mapId)) return;
            takeScroll(player, copy.mapId);
            listBosses(player, {});
        });
        domain<Monsters>().killed.connect(
            *this, [this](Player&, MapCopy& copy, const moxproto::p_map_monster& monster) {
                const int64_t typeId = monster.typeid_();
                if (!gameconfig::dabaoFbVO2().contains(copy.mapId) || rebirthTime(typeId) < BOSS_REBIRTH_SECONDS)
                    return;
                // Recorded before the announcement, because describe() reads the state from here.
                // A second kill of the same type replaces the first record, with its copy and its
                // time.
                deaths_[typeId] = {copy, now() + rebirthTime(typeId)};
                announce(copy, typeId);
            });
    }

    bool needsTick() const override { return !deaths_.empty(); }

    void tick(double) override {
        // Walks over a copy of the map, as erasing from the map itself during the loop would
        // invalidate the iterator in use.
        for (const auto& [typeId, death] : std::map(deaths_)) {
            // A record whose copy is gone is dropped at once, whatever its time, and nobody is
            // told.
            if (death.copy && now() < death.returnsAt) continue;
            // Erased before the announcement, so that describe() finds no record and reports the
            // boss alive.
            deaths_.erase(typeId);
            if (death.copy) announce(*death.copy, typeId);
        }
    }

    /// Coming back after a logout is free.
    void takeScroll(Player& player, int64_t mapId) {
        // Free when no earlier map is known, which gives 0, or when the last map left is this same
        // one. Coming from any other map costs the scroll.
        if (isOneOf(valueOr(cameFrom_, player.id), {int64_t{0}, mapId})) return;
        if (const config::Item scroll = gameconfig::mapServerVO().at(mapId).enter_cost())
            domain<Bag>().remove(player, scroll.typeid_, scroll.num);
    }

    /// Those of the treasure map that the role is on, or else of all.
    void listBosses(Player& player, const moxproto::m_dabao_fb_boss_tos&) {
        const MapCopy* here = domain<Maps>().copyOf(player);
        // Outside the treasure maps the reply covers all of them, and the client then gets bosses
        // of several maps in one list.
        const bool isInside = here && gameconfig::dabaoFbVO2().contains(here->mapId);
        moxproto::m_dabao_fb_boss_toc reply;
        for (const auto& [mapId, map] : gameconfig::dabaoFbVO2()) {
            if (isInside && mapId != here->mapId) continue;
            for (const auto& placement : gameconfig::elementmapmonster()[mapId]) {
                // The same threshold as for kills, so each boss that is listed can also be
                // reported killed: 299 seconds leaves a monster out, 300 takes it in.
                if (rebirthTime(placement.id()) >= BOSS_REBIRTH_SECONDS)
                    *reply.add_boss_info() = describe(placement.id());
            }
        }
        player.send(reply);
    }

    moxproto::p_dabao_boss describe(int64_t typeId) const {
        const Death* death = findIn(deaths_, typeId);
        moxproto::p_dabao_boss boss;
        boss.set_typeid_(typeId);
        boss.set_state(death ? TREASURE_BOSS_KILLED : TREASURE_BOSS_ALIVE);
        boss.set_time(death ? death->returnsAt : 0);
        return boss;
    }

    void announce(const MapCopy& copy, int64_t typeId) const {
        moxproto::m_dabao_fb_boss_update_toc update;
        *update.mutable_boss_info() = describe(typeId);
        // Goes to the players of this copy alone; others learn the state when they next get the
        // list.
        copy.broadcast(update);
    }

    std::map<int64_t, int64_t> cameFrom_;
    /// By monster type.
    std::map<int64_t, Death> deaths_;
};

}  // namespace

DEVSERVER_DOMAIN(TreasureMaps);

}  // namespace devserver
