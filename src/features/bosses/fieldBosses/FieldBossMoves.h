#pragma once

#include <cstdint>

/// How the field-boss views take the role to a boss or a map, and the month-card check before they do.
namespace FieldBossMoves {

/// False, with an offer of the month cards, when the role has none.
bool passesMonthCardCheck();
/// Walks to the boss and fights it, or to its NPC and talks; then closes the boss instance panel.
void go(int64_t bossId);
/// From the field-boss list: teleports to the entry map first when the role may and is on neither that map nor the
/// boss's, then goes. A boss without a placement on its map moves nothing and closes nothing.
void transferFromList(int64_t bossId);
/// From the boss information panel: changes to the entry map when the role may, whatever the map, else goes.
void transferFromInfo(int64_t bossId);
/// To the first floor of the map's group; nothing for a map without one.
void transferToGroup(int64_t mapId);

}  // namespace FieldBossMoves
