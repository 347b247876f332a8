#pragma once

/// Why a cross-server battle's ranking comes (`kind` of its request and reply), which the client and the local server
/// share: asked for during the battle, or the final one at its end.
enum BattleRankKind { BATTLE_RANK_ON_DEMAND = 1, BATTLE_RANK_FINAL = 2 };
