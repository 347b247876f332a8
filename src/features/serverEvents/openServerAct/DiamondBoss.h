#pragma once

#include <cstdint>
#include <optional>

#include "base/Color.h"
#include "game/util/Rewards.h"

/// The diamond boss of the server-opening and merge activities: the boss map of the day, whether its activity runs
/// now, and whether the boss of that map lives.
namespace DiamondBoss {

/// The rows of the activity table that give the times and the rewards.
inline constexpr int64_t OPEN_SERVER_ACTIVITY = 66;
inline constexpr int64_t MERGE_ACTIVITY = 69;

enum class State { NotOpen, Alive, Killed };

/// Asks for the bosses' states, which the boss hall keeps; `UPDATE_GOLDBOSS_STATE` follows.
void ask();
/// The map of the first diamond-boss row whose days hold the server day.
std::optional<int64_t> mapOfDay(int64_t serverDay);
ItemList rewardsOf(int64_t activityId);
/// Between the activity's start and end on the clock of the day; an end of "00:00:00" is midnight.
bool isOpen(int64_t activityId);
/// A map without a known living boss counts as killed.
State stateOf(int64_t activityId, std::optional<int64_t> mapId);
const char* textOf(State state);
Color colorOf(State state);

}  // namespace DiamondBoss
