/*
 * Answers questions about maps by looking up rows in the client and server map tables, or in fixed
 * lists of map ids. Most of the tests read the current map's id afresh on each call, so their
 * answers change with the map. A missing row gives a harmless default instead of an error.
 */
#include "game/scene/MapRules.h"

#include <fmt/format.h>

#include "base/Containers.h"
#include "base/Random.h"
#include "base/Text.h"
#include "config/InstanceMaps.h"
#include "config/WorldConstants.h"
#include "config/derived/Combat.h"
#include "config/derived/Maps.h"
#include "game/scene/Grid.h"
#include "game/scene/elements/SceneElement.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "tables/mapClientVO.h"
#include "tables/mapServerVO.h"
#include "tables/monsterVO.h"

namespace GameUtil {
namespace {

auto clientRow() {
    return gameconfig::mapClientVO().find(gameGlobal().map.mapId);
}

auto serverRow() {
    return gameconfig::mapServerVO().find(gameGlobal().map.mapId);
}

}  // namespace

Cell getRandomPtByMapID(int64_t mapId) {
    const auto map = gameconfig::mapClientVO().find(mapId);
    if (!map || map->carryRandom().empty()) return {};
    const std::string area = Random::pick(map->carryRandom());
    std::vector<int64_t> bounds;
    // An area reads as left, top, right and bottom, with the last two lowered by one:
    // "10_20_15_30" draws x between 10 and 14 and y between 20 and 29. A part that is no number
    // counts as 0, and an area without exactly four parts gives (0, 0).
    for (const auto& number : text::split(area, "_")) bounds.push_back(text::toInt(number).value_or(0));
    if (bounds.size() != 4) return {};
    return toCell(Random::between(bounds[0], bounds[2] - 1), Random::between(bounds[1], bounds[3] - 1));
}

Cell zhanshiGatePt(int64_t mapId, bool toParent) {
    const auto* gate = (toParent ? gameconfig::transferParMap() : gameconfig::transferChildMap()).find(mapId);
    return gate ? toCell(gate->mapX(), gate->mapY()) : Cell();
}

bool isCanNotSearch() {
    const auto map = clientRow();
    // An unknown map counts as not searchable, while the tests below answer false for one.
    return !map || !map->canSearchPath();
}

bool isCopyFBMap() {
    const auto map = serverRow();
    return map && map->is_copy() > MAP_KIND_FIELD;
}

bool isKuaFuMap() {
    const auto map = serverRow();
    return map && map->is_copy() == MAP_KIND_CROSS_SERVER;
}

bool isAutoFightMap() {
    const auto map = serverRow();
    return map && map->isAutoFight();
}

// Reads the client table for the given map, whereas isAutoFightMap reads the server table for the
// current one.
bool isCurrMapNeedGuide(int64_t mapId) {
    const auto map = gameconfig::mapClientVO().find(mapId);
    return map && map->isAutoFight();
}

bool isZhanshiFbMap() {
    const auto map = clientRow();
    return map && map->index() == 1 && map->fbType() == 1;
}

bool isInPlotFBMap(int64_t mapId) {
    return contains(STORY_MAP_IDS, mapId);
}

bool isInBossTeamFbMap() {
    const int64_t mapId = gameGlobal().map.mapId;
    return TEAM_BOSS_MAPS.contains(mapId);
}

bool isCanAutoPick() {
    DataGlobal& data = dataGlobal();
    const auto map = serverRow();
    if (!map || map->is_call_jingling() != 1 || !data.isJinglingPickOpen) return true;
    // The question has a side effect: once the server time has passed jinglingSkiltime, the switch
    // is turned off, and later calls answer true at the check above until it is turned on again.
    if (data.jinglingSkiltime < gameGlobal().serverTime) data.isJinglingPickOpen = false;
    return !data.isNotRolePick;
}

Vec2 getMonseterOffXY(int64_t typeId, int dir) {
    const auto type = gameconfig::monsterVO().find(typeId);
    if (!type) return {};
    // The table's columns count from 1, so a wrapped direction of 0 reads selDirX1 and selDirY1.
    const int column = wrapDirection(dir) + 1;
    return {type->cell(fmt::format("selDirX{}", column)).asInt(), type->cell(fmt::format("selDirY{}", column)).asInt()};
}

bool isMianZhanBuff(const SceneElement& element) {
    return findIf(element.mdata.state_buffs,
                  [](const auto& buff) { return buff.buff_id() == gameconfig::NO_FIGHT_BUFF; });
}

}  // namespace GameUtil
