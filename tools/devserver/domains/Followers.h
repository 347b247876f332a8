#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "base/Geometry.h"
#include "base/Lifetime.h"
#include "base/Signal.h"
#include "devserver/domains/MapCopy.h"
#include "proto/map.pb.h"

namespace devserver {

class Maps;
class Occupancy;
class Player;

/// The monsters that walk with their roles, one for each role: a battle pet, an escort's cart. One stands on its
/// role's map beside the role, keeps up with it, and is put beside it afresh when it has been left far behind.
class Followers {
public:
    /// It waits while it is this close to its role (where a crowd leaves room for it), and has been left behind when
    /// it is further than that.
    static constexpr int KEEPS_CLOSE = 3, LEFT_BEHIND = 6;
    /// A step at the pace of a role on foot.
    static constexpr int STEP_MILLISECONDS = 300;

    /// What a follower did when its role walked.
    enum class Followed { NONE, STAYS, WALKS, LEFT_BEHIND };

    /// One steps aside when its role comes too close. A role that walks up to its follower (an escort to his cart)
    /// stops where the two stand apart, so that neither chases the other across the map.
    explicit Followers(Maps& maps) : maps_(maps) {}

    /// Where one comes beside the role: two cells aside so that their names do not overlap, the left first, or a row
    /// off, on such a cell apart from every other figure (`Occupancy::isApart`) and clear of the NPCs, else on the
    /// nearest such cell; by the same order a cell that is only free and clear of the NPCs when none is, then any
    /// free one. Apart comes before near: one row off beside another, their figures and names would lie over each
    /// other.
    static Cell beside(const MapCopy& copy, Cell role);
    static Cell beside(const Occupancy& cells, const MapCopy& copy, Cell role);

    /// A monster of `typeId` on the role's map, on the free cell nearest to `cell` or else beside the role, in place of
    /// the one it has there; `adjust` may change the record before it is told, and `seenBy` for each role told it
    /// (`MapCopy::addMonster`). Null when the role is on no map.
    moxproto::p_map_monster* place(Player& player, int64_t typeId, std::optional<Cell> cell = {},
                                   const std::function<void(moxproto::p_map_monster&)>& adjust = {},
                                   SeenBy seenBy = {});
    void remove(const Player& player);
    /// The follower of the role of that id, or null when it has none or its map has gone; `copy` is set to its map.
    moxproto::p_map_monster* find(int64_t roleId, MapCopy** copy = nullptr) const;
    moxproto::p_map_monster* find(const Player& player, MapCopy** copy = nullptr) const;
    /// Its monster's id, 0 when it has none.
    int64_t monsterIdOf(int64_t roleId) const;

    /// After the role has walked: it waits while it is close (but not too close, `standsTooClose`, where one would
    /// hide the other, as on the role's own cell), or walks to the role's side where it comes from. One left
    /// behind (or that has no map) does nothing, and its owner puts it beside the role afresh.
    Followed follow(Player& player);

    /// Keeps the followers with their roles for as long as `owner` lives: `placeFor` puts a role's beside it, or does
    /// nothing when it has none, as the role enters a map and when the role has left it far behind; one goes off the
    /// world when its role leaves a map, and comes along to the next.
    void keepUp(const Owner& owner, std::function<void(Player&)> placeFor);

private:
    struct Entry {
        Handle<MapCopy> copy;
        int64_t monsterId = 0;
    };

    Maps& maps_;
    /// By the id of the role.
    std::map<int64_t, Entry> entries_;
};

}  // namespace devserver
