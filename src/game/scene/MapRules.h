#pragma once

#include <cstdint>

#include "base/Geometry.h"

class SceneElement;

/// What features ask about a map before they send the role anywhere. Without an id, the current map is meant.
namespace GameUtil {

/// (0, 0) for a map without random arrival areas.
Cell getRandomPtByMapID(int64_t mapId);
/// The portal towards the parent map, or towards a child map; (0, 0) without one.
Cell zhanshiGatePt(int64_t mapId, bool toParent);

bool isCanNotSearch();
bool isCopyFBMap();
bool isKuaFuMap();
bool isAutoFightMap();
/// Whether the map starts the auto-fight guide of the skill bar.
bool isCurrMapNeedGuide(int64_t mapId);
bool isZhanshiFbMap();
bool isInPlotFBMap(int64_t mapId);
bool isInBossTeamFbMap();
/// False while the pick-up sprite does it alone.
bool isCanAutoPick();

/// Where the target marker lies on a monster that faces `dir`.
Vec2 getMonseterOffXY(int64_t typeId = 0, int dir = 0);
/// Protected from attack.
bool isMianZhanBuff(const SceneElement& element);

}  // namespace GameUtil
