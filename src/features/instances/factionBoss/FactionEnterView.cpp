/*
 * Fills the entry panel from two config rows: that of the activity and that of the map its
 * actMapId names. The colours of level and hours tell whether role and clock meet them; they are
 * worked out once, while the panel is built. The button sends the join request whatever the
 * colours are, then closes the panel.
 */
#include "features/instances/factionBoss/FactionEnterView.h"

#include "base/Text.h"
#include "config/derived/Activities.h"
#include "features/instances/dungeon/DungeonController.h"
#include "features/instances/factionBoss/FactionBossModel.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "proto/activity.send.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "tables/mapServerVO.h"

namespace {

constexpr int64_t FACTION_ENTER_VIEW_HELP_TEXT_ID = 167;
constexpr int64_t UNBOUND_REWARD_ID = 22800100;
constexpr int64_t DAILY_WINDOW = 1;

// Leaves out a limit that is not above zero. Level 200 alone gives "200级"; with a reincarnation as
// well, its name and "以上、" come first; with neither, the text is empty.
std::string requirementOf(const gameconfig::mapServerVORow& map) {
    std::string level = map.enter_level() > 0 ? text::number(map.enter_level()) + "级" : "";
    if (map.enter_reincarnation() <= 0) return level;
    return GameUtil::getFlyRaiseName(map.enter_reincarnation()) + "以上" + (level.empty() ? "" : "、" + level);
}

// Both ends count as inside: for 20:00:00 to 21:00:00, the second 21:00:00 still matches and
// 21:00:01 does not. Start must not be later than end, or nothing matches.
bool isInActTime(const std::string& start, const std::string& end) {
    const int64_t now = gameGlobal().serverTime;
    return DateUtil::getSecondsByHour(start) <= now && now <= DateUtil::getSecondsByHour(end);
}

}  // namespace

void FactionEnterView::build() {
    const auto activity = gameconfig::activityById().at(FACTION_BOSS_ACTIVITY_ID);
    const auto map = gameconfig::mapServerVO().at(activity.actMapId());
    const std::string start = activity.cell("startTime").asText(), end = activity.cell("endTime").asText();
    setTitleTxt("阵营BOSS");
    placeHelpButton(FACTION_ENTER_VIEW_HELP_TEXT_ID);

    addTerm("参与等级: ", requirementOf(map),
            ui::metColor(myRole().level() >= map.enter_level() && myRole().grade() >= map.enter_reincarnation()));
    addTerm("活动时间: ", activity.actType() == DAILY_WINDOW ? start + "-" + end : "全天",
            ui::metColor(isInActTime(start, end)));
    addTerm("进入消耗: ", "无", ui::color::green);
    addTerm("活动规则: ", HtmlUtil::fromDesign(activity.desc()), ui::color::green);

    std::vector<config::Item> rewards;
    for (const int64_t typeId : activity.rewardsId()) rewards.push_back({typeId, 1, typeId != UNBOUND_REWARD_ID});
    showRewards(rewards);
    placeEnterButton([this] {
        send::m_activity_join_tos(FACTION_BOSS_ACTIVITY_ID);
        close();
    });
}
