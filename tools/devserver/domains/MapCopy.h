#pragma once

#include <functional>
#include <map>
#include <set>

#include "base/Geometry.h"
#include "base/Lifetime.h"
#include "devserver/core/Player.h"
#include "devserver/domains/Occupancy.h"
#include "proto/map.pb.h"

class MapGrid;

namespace devserver {

enum ActorType { ACTOR_ROLE = 1, ACTOR_MONSTER = 2, ACTOR_DROP = 5 };
/// The `drop_mode` of a drop that only the roles it names may pick up.
constexpr int DROP_FOR_ROLES = 2;

Cell cellOf(const moxproto::p_pos& pos);
moxproto::p_pos posOf(Cell cell, int dir = 4);
/// Whether the monster is the map's own or one put there for everybody (a wave's, an activity's), rather than one
/// that follows a role or waits for a role's hunt.
bool servesNobody(const moxproto::p_map_monster& monster);
/// How high the monster and its tag reach (`Stature`): a boss's figure is taller and its tag names its owner, as a
/// follower's names its role; and how wide it stands, as its skin's standing picture is.
Stature statureOf(const moxproto::p_map_monster& monster);

/// How one monster looks to the role that sees it, where that depends on who looks: a guild's cart is its escort's
/// to every member of his guild and prey to every other role.
using SeenBy = std::function<void(Player& viewer, moxproto::p_map_monster&)>;

/// One running copy of a map and what is on it. Everybody on it sees all of it. It closes when the last role has
/// left, so hold it by Handle; what is connected to it as an owner ends with it, but what a domain keeps placed on a
/// shared copy outlives it (`Maps::keepPlaced`). Monsters, drops and roles come, move and go by its functions (the
/// roles by `Maps`'s), which keep its `occupancy` true.
class MapCopy : public Owner {
public:
    /// Throws for a map without a row.
    MapCopy(int64_t map, bool privateCopy, int64_t& idCounter);

    void broadcast(const Message& message, const Player* except = nullptr) const;
    /// What stands where on the copy, as it stands now.
    const Occupancy& occupancy() const { return occupancy_; }
    /// The free cell nearest to `centre` apart from every other figure (`Occupancy::nearestApart`), `centre` itself
    /// when it is; else the nearest free one; without a free cell near it, the nearest walkable one.
    Cell nearestFreeCell(Cell centre) const;
    /// A free cell at most `radius` from `centre`, apart from every figure for one of `stature` where it can be,
    /// picked at random to scatter things; else as `nearestFreeCell`.
    Cell freeCellNear(Cell centre, int radius, Stature stature = {}) const;

    /// With the full life of its type, which must have a row. `adjust` may change the record before it is told;
    /// `seenBy`, when given, changes it for each role that is told, for as long as it stands.
    moxproto::p_map_monster& addMonster(int64_t typeId, Cell cell,
                                        const std::function<void(moxproto::p_map_monster&)>& adjust = {},
                                        SeenBy seenBy = {});
    void walkMonster(moxproto::p_map_monster& monster, Cell to, int milliseconds);
    /// Tells the clients the record anew. Its cell is changed by `walkMonster` only.
    void refreshMonster(const moxproto::p_map_monster& monster) const;
    /// The record as that role is told it.
    moxproto::p_map_monster monsterAsSeenBy(Player& viewer, const moxproto::p_map_monster& monster) const;
    void removeMonster(int64_t id);
    /// The stature that the monster was placed with, which its steps and its removal keep.
    Stature statureOfMonster(int64_t id) const;
    /// Gives it its id. The record names only the type, so whether the goods are bound is kept beside it, for them to
    /// go into the bag as they fell.
    moxproto::p_map_dropthing& addDrop(moxproto::p_map_dropthing drop, bool bound = false);
    void removeDrop(int64_t id);
    bool isBoundDrop(int64_t id) const { return boundDrops_.contains(id); }
    /// When the stay ends, in seconds since 1970. It is only told, to those who come later too.
    void setEndTime(int64_t time);
    int64_t endTime() const { return endTime_; }

    const int64_t mapId;
    const bool isPrivate;
    const MapGrid& grid;
    /// By id. Collectables are monsters too. Read them; change what stands there by the functions above.
    std::map<int64_t, Player*> players;
    std::map<int64_t, moxproto::p_map_monster> monsters;
    std::map<int64_t, moxproto::p_map_dropthing> drops;
    /// Kills here leave nothing on the ground for the killer: a domain shares the drops out itself (the team bosses'
    /// dice).
    bool sharesDrops = false;

private:
    friend class Maps;
    void tellGone(ActorType type, int64_t id) const;
    void tellEndTime(const Player& player) const;
    /// A monster kept from an earlier copy stands again, as it was, before anybody is on this one.
    moxproto::p_map_monster& putBack(const moxproto::p_map_monster& monster);

    int64_t& lastId_;
    int64_t endTime_ = 0;
    Occupancy occupancy_;
    /// The monsters that outlive the copy (`Maps::keepPlaced`).
    std::set<int64_t> kept_;
    /// The drops of bound goods, by id.
    std::set<int64_t> boundDrops_;
    /// The monsters placed taller than plain, by id.
    std::map<int64_t, Stature> tall_;
    /// The monsters that look different to different roles, by id.
    std::map<int64_t, SeenBy> seenBy_;
};

}  // namespace devserver
