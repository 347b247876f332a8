#pragma once

#include <cstdint>
#include <optional>

#include "features/bosses/BossHooks.h"

/// How the role set out for a creation-god or rare boss.
enum class BossRoute { None, Npc, Map };

/// Through the NPC that serves the boss's map, by teleport when the role may fly and on foot otherwise; else to the
/// boss's cell, when its state is known.
BossRoute goToCreationBoss(int64_t mapId, const std::optional<CreationBossState>& state);
