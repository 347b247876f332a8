/*
 * Fills the activity's entry panel from the tables and takes the role to the map. The level comes
 * from the map's row; hours, rules and rewards come from the activity of the NPC in
 * AdvanceBossModel, and without such an activity just the level and the entry cost are listed. The
 * enter button starts the change of map and then closes the panel.
 */
#include "features/instances/advanceBoss/JinJieBossView.h"

#include <fmt/format.h>

#include "features/instances/advanceBoss/AdvanceBossModel.h"
#include "game/role/RoleModel.h"
#include "game/scene/SceneModule.h"
#include "tables/mapClientVO.h"
#include "tables/mapServerVO.h"

namespace {

constexpr int64_t JIN_JIE_BOSS_VIEW_HELP_TEXT_ID = 125;
constexpr int64_t UNBOUND_REWARD = 22800100;
constexpr int64_t TIMED = 1;

std::vector<config::Item> rewardsOf(const gameconfig::activityRow& activity) {
    std::vector<config::Item> items;
    // Zero entries are skipped. Each item comes with an amount of 1 and is bound unless it is
    // UNBOUND_REWARD.
    for (const int64_t typeId : activity.rewardsId())
        if (typeId != 0) items.push_back({typeId, 1, typeId != UNBOUND_REWARD});
    return items;
}

void enterMap() {
    const auto map = gameconfig::mapClientVO().find(AdvanceBossModel::MAP_ID);
    // Without a row there are no coordinates to arrive at, so no change of map starts and the
    // panel stays open.
    if (!map) return;
    SceneModule::startChangeMap(AdvanceBossModel::MAP_ID, map->liveMapX(), map->liveMapY());
    closePanel(EventType::OPEN_CLOSE_JINJIE_BOSS_VIEW);
}

}  // namespace

void JinJieBossView::build() {
    setTitleTxt("进 阶 BOSS");
    const auto map = gameconfig::mapServerVO().find(AdvanceBossModel::MAP_ID);
    // A missing row gives level 0, which a role of level 0 or more meets.
    const int64_t level = map ? map->enter_level() : 0;
    addTerm("参与等级: ", fmt::format("{}级", level), ui::metColor(myRole().level() >= level));
    if (const auto activity = AdvanceBossModel::getMiJingShiLianConfig()) {
        const std::string hours = activity->actType() == TIMED
                                      ? activity->cell("startTime").asText() + "-" + activity->cell("endTime").asText()
                                      : "全天";
        addTerm("活动时间: ", hours, ui::metColor(AdvanceBossModel::isInActTime(*activity)));
        addTerm("进入消耗: ", "无", ui::color::green);
        addTerm("活动规则: ", HtmlUtil::fromDesign(activity->desc()), ui::color::green);
        showRewards(rewardsOf(*activity));
    } else {
        addTerm("进入消耗: ", "无", ui::color::green);
    }
    setPicture("emblem", "#dungeon/advanceBoss.png");
    placeHelpButton(JIN_JIE_BOSS_VIEW_HELP_TEXT_ID);
    placeEnterButton(enterMap);
}
