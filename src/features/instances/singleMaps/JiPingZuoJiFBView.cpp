/*
 * Builds the entry window of the premium-mount dungeon from its map row, its instance row and the
 * attempts that DungeonModel reports. The terms come first, then the rewards, and last either the
 * enter button or a picture in its place.
 */
#include "features/instances/singleMaps/JiPingZuoJiFBView.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "config/InstanceMaps.h"
#include "config/derived/Activities.h"
#include "features/instances/dungeon/DungeonController.h"
#include "features/instances/dungeon/DungeonModel.h"
#include "game/role/RoleModel.h"
#include "game/util/OpenGate.h"
#include "tables/mapServerVO.h"

namespace {

constexpr int64_t PREMIUM_MOUNT_ACTIVITY = 75;

std::vector<config::Item> mountRewards() {
    std::vector<config::Item> items;
    // Without the activity row the reward list is simply empty.
    if (const auto* activity = gameconfig::activityById().find(PREMIUM_MOUNT_ACTIVITY)) {
        for (const int64_t typeId : activity->rewardsId()) items.push_back({typeId, 1, true});
    }
    return items;
}

}  // namespace

void JiPingZuoJiFBView::build() {
    setTitleLabel("#dungeon/title11.png");
    const auto map = gameconfig::mapServerVO().at(PREMIUM_MOUNT_MAP_ID);
    const auto& instance = gameconfig::allEveryDayFBVO().at(PREMIUM_MOUNT_MAP_ID);
    const bool isDayReached = GameUtil::isServerDayReached(instance.opendays());
    // The text is green only when both the server day and the level are reached.
    addTerm("进入条件：", fmt::format("开服第{}天后，{}级开启", instance.opendays(), map.enter_level()),
            ui::metColor(isDayReached && myRole().level() >= map.enter_level()));
    addTerm("进入消耗：", "无", ui::color::green);
    const int64_t remaining = DungeonModel::getInstance().getFBRemainNum(PREMIUM_MOUNT_MAP_ID);
    addTerm("剩余次数：", text::number(remaining), ui::metColor(remaining > 0));
    // Whole minutes only: a countdown of 1800 shows 30, and 1799 shows 29.
    addTerm("时间限制：", fmt::format("{}分钟", map.countdown() / 60), ui::color::green);
    addTerm("副本说明：", HtmlUtil::fromDesign(instance.desc()), ui::color::def1);
    setPicture("emblem", "#dungeon/mount.png");
    showRewards(mountRewards());
    // With no attempts left the finished picture is placed and the function returns early, so no
    // enter button exists.
    if (remaining <= 0) {
        setPicture("startCopyBtn", "#dungeon/finish.png");
        return;
    }
    placeEnterButton([this] {
        DungeonController::requestEnterFB(PREMIUM_MOUNT_MAP_ID);
        close();
    });
}
