#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/Geometry.h"
#include "game/scene/ElementKinds.h"

/// The role's automatic walks. A new one replaces the one before. `onArrive` is called once, in a later frame, and not
/// at all when the walk is given up; it may outlive whoever asked, so `guard` it.
namespace SkillModule {

using Arrival = std::function<void()>;

/// How many cells short of an NPC a walk to it stops, so that the role stands beside it and does not hide it.
inline constexpr int TALKING_DISTANCE = 2;
/// How far from a monster a walk to it ends: beside it, within reach of the shortest blow.
inline constexpr int FIGHTING_DISTANCE = 1;

/// Walks to a cell of any map, through portals. It stops next to an NPC if `kind` says that one is there, and beside a
/// monster (`walkUpTo`) if `kind` says that the walk is to one.
void mapMove(int64_t mapId, int64_t x, int64_t y, int kind = ElementsManager::TYPE_NONE, Arrival onArrive = {});
void forceWay();
/// Walks on this map to stand beside the NPC on that cell, to its left or right where it can, so that the role hides
/// neither its figure nor its name. Gives the path as `runToPoint` does; nothing when there is no way.
std::optional<std::vector<Cell>> walkBeside(Cell npc, Arrival onArrive = {});

/// Walks on this map to a cell of the ground that the player chose, by a tap on the ground or on the small map. Where
/// the role's head tag would meet an NPC's there, it ends beside that NPC as a walk to it does (`walkBeside`), on the
/// cell nearest to the one chosen, and talks to nobody. Gives the path as `runToPoint` does.
std::optional<std::vector<Cell>> walkToGround(Cell cell);

/// How a walk up to something on this map before acting on it ends (`walkUpThen`).
struct WalkUp {
    /// A role that stands within so many cells of it acts at once, where it stands; unset, it always walks, as to an
    /// NPC, and goes aside where it stands too close.
    std::optional<int> near;
    /// Where no way leads there, it acts all the same, from afar; otherwise the player is told that it cannot get
    /// there.
    bool actsWithoutWay = false;
};
/// Walks on this map to stand beside what the player picked on that cell (an NPC, a bonfire, the time traveller:
/// `walkBeside`), and then does `act`, which counts as the player's (`PlayerIntent`). The walk under way is given up.
void walkUpThen(Cell cell, Arrival act, WalkUp options = {});

/// Walks on this map up to what stands on that cell, to fight or touch it: onto the free cell (no other monster, role
/// or NPC on it) at most `reach` from it that lies nearest to the role, of equally near ones the nearest to its row;
/// never onto its cell nor into its column, where one figure would stand over the other and their names over each
/// other, and onto a cell diagonally next to it, where the names meet, only when no other is free. A role that
/// stands on the first choice already stays. Gives the path as `runToPoint` does; nothing when there is no way.
std::optional<std::vector<Cell>> walkUpTo(Cell target, int reach, Arrival onArrive = {});
/// The same, but only onto such a cell: nothing where none can be reached, as for a role hemmed in, which
/// `walkUpTo` then walks as near as the way goes.
std::optional<std::vector<Cell>> walkAside(Cell target, int reach, Arrival onArrive = {});
/// Walks on this map up to what stands on that cell to go along with it, as an escort with his cart: onto the free cell
/// at most `reach` from it, nearest to the role, where the two stand apart (`standsTooClose`), neither figure nor
/// name over the other's. A role that stands so already stays; where no such cell can be reached, as `walkUpTo`.
std::optional<std::vector<Cell>> walkAlongside(Cell target, int reach, Arrival onArrive = {});
/// The cells that `walkUpTo` would end on, the first choice first (`cellsToStrikeFrom`); of those, the ones that no
/// other monster or role stands too close to (`standsTooClose`) before the rest.
std::vector<Cell> cellsBeside(Cell target, int reach, Cell from);

void findNpc(int64_t npcId, Arrival onArrive = {});
/// Walks to the nearest monster of the type on this map, locks it and starts the fight.
void findMonster(int64_t typeId);
/// The same, when the player taps the monster in a list: the walk under way is given up first.
void huntMonster(int64_t typeId);
/// Walks to the nearest collectable of the type, or to the map where they grow.
void findCollect(int64_t typeId, std::function<void(int64_t typeId)> onArrive);
/// Walks to one that has been chosen already.
void findCollect_2(int64_t mapId, int64_t x, int64_t y, Arrival onArrive);

/// For SceneModule, which runs the news of a map change through this: a walk that led here goes on afterwards.
void crossInto(int64_t mapId, const std::function<void()>& announce);

}  // namespace SkillModule
