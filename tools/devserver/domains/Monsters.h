#pragma once

#include "devserver/core/Domain.h"
#include "devserver/domains/MapCopy.h"
#include "platform/MCAstar.h"

namespace devserver {

struct SpawnOptions {
    /// Comes back after its type's `rebirthTime`, if that is above 0.
    bool returns = false;
    /// Attacks whoever comes near; otherwise it only fights back.
    bool aggressive = true;
    /// Kept placed on its shared copy (`Maps::keepPlaced`): it outlives the copy's closing, and so does its return
    /// after a death, which a copy that opens again before it is due does not bring sooner.
    bool kept = false;
    /// May change the record before the clients are told.
    std::function<void(moxproto::p_map_monster&)> adjust{};
};

/// The monsters of every map copy: they stand where the placements say, wander, fight, die and return.
class Monsters : public Domain {
public:
    /// On the free cell nearest to `around` (`MapCopy::nearestFreeCell`).
    moxproto::p_map_monster& spawn(MapCopy& copy, int64_t typeId, Cell around, const SpawnOptions& options = {});
    /// Names the map's own monsters (of its placements) that a domain keeps track of, such as a boss hall's bosses:
    /// they stand on its shared copy kept (`SpawnOptions::kept`).
    using Keeps = std::function<bool(int64_t mapId, int64_t typeId)>;
    void keepPlacedWhere(Keeps rule) { keeps_.push_back(std::move(rule)); }
    /// Takes all monsters away for good, also those of the placements; collectables stay.
    void clear(MapCopy& copy);
    int countAlive(const MapCopy& copy) const;
    /// Alive, and no collectable.
    bool canBeFought(int64_t monsterId) const;
    /// How many maps' path finders are kept.
    size_t pathFindersKept() const { return pathFinders_.size(); }

    /// Makes it turn on the role, who is then credited with its death; or on the monster that fights for the role and
    /// struck it (`striker`), while that stands within its reach.
    void provoke(int64_t monsterId, const Player& player, int64_t striker = 0);
    /// For one whose life has run out, or is to.
    void kill(MapCopy& copy, int64_t monsterId);

    /// With the role that struck it last. The monster no longer counts as alive.
    Signal<Player&, MapCopy&, const moxproto::p_map_monster&> killed;
    /// One that `returns` stands again after its death, the clients of the copy told.
    Signal<MapCopy&, const moxproto::p_map_monster&> returned;

private:
    struct Mind {
        Handle<MapCopy> copy;
        int64_t mapId = 0;
        int64_t typeId = 0;
        Cell home;
        SpawnOptions options;
        enum { Alive, Corpse, Gone } stage = Alive;
        int64_t foe = 0;
        /// The monster of the foe's that struck it last; 0 when the foe did.
        int64_t striker = 0;
        /// It struck from its foe's column last time.
        bool stoodOver = false;
        /// Seconds until it does the next thing.
        double wait = 0;
    };

    void init() override;
    /// Each mind counts the beats to what it does next.
    bool needsTick() const override { return !minds_.empty(); }
    void tick(double seconds) override;

    void populate(MapCopy& copy);
    /// Whether a placement's monster of the map is kept on its shared copy.
    bool keeps(const MapCopy& copy, int64_t typeId) const;
    /// How many kept monsters of the type are back on the copy that opens, or will be when their returns are due.
    int countBack(MapCopy& copy, int64_t typeId);
    /// A mind whose copy has closed: it sleeps, waits for its return or ends.
    void putAside(int64_t id, Mind mind);
    /// Its return after a death.
    void bringBack(MapCopy& copy, const Mind& mind);
    /// A kept monster stands again on its map: the mind it had goes on.
    void wake(MapCopy& copy, int64_t monsterId);
    /// False when the mind is not needed any more.
    bool act(int64_t id, Mind& mind);
    void live(moxproto::p_map_monster& monster, Mind& mind);
    /// What it does next against a foe on `there`: strike from where it stands, or go to `cell` (to strike from it,
    /// or to wait there for a place beside the foe), or wait where it stands.
    struct Approach {
        enum { Strike, Go, Wait } act = Strike;
        Cell cell{};
    };
    Approach approach(const Mind& mind, Cell here, Cell there, int reach) const;
    /// Whether another monster that has no foe stands too close to it (`standsTooClose`), or it stands in a role's
    /// taller tag (its guild or title) from further up than a fight's place beside it.
    bool overAnIdleOne(const moxproto::p_map_monster& monster, const Mind& mind) const;
    Player* chooseFoe(const moxproto::p_map_monster& monster, const Mind& mind) const;
    /// The striker while it stands alive within the monster's leash.
    const moxproto::p_map_monster* strikerOf(const Mind& mind) const;
    void travelTo(moxproto::p_map_monster& monster, Mind& mind, Cell goal);
    /// With `onlyApart`, it takes no step that would bring it too close to another figure.
    void stepTowards(moxproto::p_map_monster& monster, Mind& mind, Cell goal, bool onlyApart = false);

    std::map<int64_t, Mind> minds_;
    /// The minds of kept monsters whose map has no copy open, which wait to think again (`Maps::keepPlaced`).
    std::map<int64_t, Mind> dormant_;
    /// The minds of kept monsters that died and whose map's copy closed before they came back, with the second they
    /// are due; a copy of the map that opens brings them back then.
    struct Returning {
        Mind mind;
        int64_t dueAt = 0;
    };
    std::map<int64_t, Returning> returning_;
    std::vector<Keeps> keeps_;
    /// A map's path finder is built when one of its monsters first travels. As another is built, those of the maps on
    /// whose open copies no monster with a mind stands go, so that a server that plays for hours over every map holds
    /// the finders of the maps in play and not of every map met.
    void dropUnusedPathFinders();

    std::map<const MapGrid*, PathFinder> pathFinders_;
};

}  // namespace devserver
