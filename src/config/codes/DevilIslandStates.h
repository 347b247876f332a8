#pragma once

/// The state of a boss of the devil island (`state` of its messages), which the client and the local server share.
enum DevilIslandBossState { DEVIL_BOSS_NOT_SPAWNED = 1, DEVIL_BOSS_KILLABLE = 2, DEVIL_BOSS_KILLED = 3 };
