#pragma once

/// Where a boss of the treasure maps' and star-soul stages' boss updates stands (`state` of `p_dabao_boss`), which the
/// client and the local server share: killed (and waiting for its return, where it returns), or alive.
enum TreasureBossState { TREASURE_BOSS_KILLED = 1, TREASURE_BOSS_ALIVE = 2 };
