/*
 * Answers, from the current map id, the cross-server flag and the limitMap table, what the main
 * screen may offer where the player stands. Nothing is stored here, so an answer holds only for
 * the moment of the call and has to be asked for again after a map change. Where a function tests
 * several maps in turn, the first match decides, so the order of its tests matters.
 */
#include "features/mainScreen/ScreenMaps.h"

#include "base/Containers.h"
#include "config/InstanceMaps.h"
#include "game/scene/MapRules.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "tables/limitMap.h"

namespace ScreenMaps {
namespace {

constexpr int64_t CROSS_MAPS_WITH_TEAMS[] = {DEVIL_ISLAND_MAP_ID, DEVIL_ISLAND_FIELD_MAP_ID};

int64_t mapId() {
    return gameGlobal().map.mapId;
}

}  // namespace

bool isAwayFromHomeServer() {
    return GameUtil::isKuaFuMap() || mapId() == SECRET_TREASURE_MAP_ID;
}

bool isNoRechargeMap() {
    return isAwayFromHomeServer() || GameUtil::isInPlotFBMap(mapId());
}

std::optional<MenuBan> menuBan() {
    if (GameUtil::isInPlotFBMap(mapId())) return MenuBan::Story;
    if (contains(STORY_STAGE_MAP_IDS, mapId())) return MenuBan::StoryStage;
    if (mapId() == CROSS_ESCORT_MAP_ID) return MenuBan::Escort;
    // Both ends of the range count as tower. It lifts only the cross-server ban, since the three
    // tests above have already returned.
    const bool inTower = mapId() >= CROSS_TOWER_FIRST_MAP_ID && mapId() <= CROSS_TOWER_TOP_MAP_ID;
    if (dataGlobal().is_cross_server && !inTower && !contains(CROSS_MAPS_WITH_MENU, mapId()))
        return MenuBan::CrossServer;
    return std::nullopt;
}

std::string maskedName(std::string name) {
    if (mapId() == CONTEST_MASKED_MAP_ID) return "蒙面人";
    if (isOneOf(mapId(), {CONTEST_MYSTERY_MAP_ID, DEVIL_ABYSS_MAP_ID})) return "神秘人";
    return name;
}

PlayerMenu playerMenu() {
    const auto limit = gameconfig::limitMap().find(mapId());
    // A map without a limitMap row hides nothing by itself, while a row with showRoleHead 0 wins
    // over the team and cross-server tests below.
    if (isOneOf(mapId(), {CONTEST_MASKED_MAP_ID, CONTEST_MYSTERY_MAP_ID}) || (limit && limit->showRoleHead() == 0))
        return PlayerMenu::None;
    if (contains(CROSS_MAPS_WITH_TEAMS, mapId())) return PlayerMenu::TeamOnly;
    return dataGlobal().is_cross_server ? PlayerMenu::None : PlayerMenu::All;
}

}  // namespace ScreenMaps
