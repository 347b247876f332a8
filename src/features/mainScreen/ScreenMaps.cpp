#include "features/mainScreen/ScreenMaps.h"

#include "base/Containers.h"
#include "game/scene/MapRules.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "tables/limitMap.h"

namespace ScreenMaps {
namespace {

constexpr int64_t SECRET_SCROLL_MAP = 400023, CROSS_ESCORT_MAP = 12006;
constexpr int64_t STORY_STAGES[] = {51042, 51045};
constexpr int64_t CROSS_MAPS_WITH_MENU[] = {10533, 11001, 12001, 12002, 12003, 12004};
constexpr int64_t CROSS_TOWER_FIRST_MAP = 60811, CROSS_TOWER_TOP_MAP = 60830;
constexpr int64_t CROSS_MAPS_WITH_TEAMS[] = {400020, 400021};
constexpr int64_t MASKED_MAP = 21001, MYSTERY_MAP = 21002, CROSS_MYSTERY_MAP = 400022;

int64_t mapId() {
    return gameGlobal().map.mapId;
}

}  // namespace

bool isAwayFromHomeServer() {
    return GameUtil::isKuaFuMap() || mapId() == SECRET_SCROLL_MAP;
}

bool isNoRechargeMap() {
    return isAwayFromHomeServer() || GameUtil::isInPlotFBMap(mapId());
}

std::optional<MenuBan> menuBan() {
    if (GameUtil::isInPlotFBMap(mapId())) return MenuBan::Story;
    if (contains(STORY_STAGES, mapId())) return MenuBan::StoryStage;
    if (mapId() == CROSS_ESCORT_MAP) return MenuBan::Escort;
    const bool inTower = mapId() >= CROSS_TOWER_FIRST_MAP && mapId() <= CROSS_TOWER_TOP_MAP;
    if (dataGlobal().is_cross_server && !inTower && !contains(CROSS_MAPS_WITH_MENU, mapId()))
        return MenuBan::CrossServer;
    return std::nullopt;
}

std::string maskedName(std::string name) {
    if (mapId() == MASKED_MAP) return "蒙面人";
    if (isOneOf(mapId(), {MYSTERY_MAP, CROSS_MYSTERY_MAP})) return "神秘人";
    return name;
}

PlayerMenu playerMenu() {
    const auto limit = gameconfig::limitMap().find(mapId());
    if (isOneOf(mapId(), {MASKED_MAP, MYSTERY_MAP}) || (limit && limit->showRoleHead() == 0)) return PlayerMenu::None;
    if (contains(CROSS_MAPS_WITH_TEAMS, mapId())) return PlayerMenu::TeamOnly;
    return dataGlobal().is_cross_server ? PlayerMenu::None : PlayerMenu::All;
}

}  // namespace ScreenMaps
