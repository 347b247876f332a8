#pragma once

#include <algorithm>
#include <compare>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <ostream>

#include "base/Geometry.h"
#include "devserver/domains/MapCopy.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/elements/MonsterElement.h"

/// A monster as it stands, to hold what a map's copy had against what it has after it opened again, and what the
/// server has against what the client shows.
struct StandingAs {
    int64_t typeId = 0;
    Cell cell;
    int64_t hp = 0;

    auto operator<=>(const StandingAs&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const StandingAs& one) {
        return out << one.typeId << " at " << one.cell.x << "," << one.cell.y << " with " << one.hp << " hp";
    }
};
/// By monster id.
using MonstersByIds = std::map<int64_t, StandingAs>;

/// The living monsters of the types on the server's copy.
inline MonstersByIds standingOn(const devserver::MapCopy& copy, std::initializer_list<int64_t> types) {
    MonstersByIds standing;
    for (const auto& [id, monster] : copy.monsters) {
        if (monster.hp() > 0 && std::ranges::find(types, monster.typeid_()) != types.end())
            standing[id] = {monster.typeid_(), devserver::cellOf(monster.pos()), monster.hp()};
    }
    return standing;
}

/// The living monsters of the types that the client shows.
inline MonstersByIds shownStanding(std::initializer_list<int64_t> types) {
    MonstersByIds shown;
    for (const auto& [id, monster] : ElementsManager::getAllMonsterCache()) {
        if (!monster->isDead && std::ranges::find(types, monster->mdata.typeid_) != types.end())
            shown[id] = {monster->mdata.typeid_, monster->mdata.pos, monster->mdata.hp};
    }
    return shown;
}
