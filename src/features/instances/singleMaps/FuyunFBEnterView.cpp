/*
 * Fills the entry window of one map from the config tables: the titles it asks for, the reward
 * icons and the two buttons. The condition is read when the window is built, and it colours the
 * text but does not hold back the enter button.
 */
#include "features/instances/singleMaps/FuyunFBEnterView.h"

#include "base/Text.h"
#include "config/InstanceMaps.h"
#include "game/role/RoleModel.h"
#include "game/scene/SceneModule.h"
#include "tables/mapClientVO.h"
#include "tables/mapServerVO.h"
#include "tables/misc_config_client.h"
#include "tables/titleVO.h"

namespace {

constexpr char REWARDS_SETTING[] = "hongbao_map";

/// The titles that the map asks for, and whether the role has them all.
std::pair<std::string, bool> titleCondition() {
    std::vector<std::string> names;
    bool isMet = true;
    for (const int64_t titleId : gameconfig::mapServerVO().at(FORTUNE_MAP_ID).enter_need_title()) {
        const auto title = gameconfig::titleVO().find(titleId);
        if (title) names.push_back(title->name());
        // A title id without a row adds no name yet fails the condition, and an empty list leaves
        // it met.
        isMet = isMet && title && myRole().checkTitle(titleId);
    }
    return {"佩戴称号：" + text::join(names, ","), isMet};
}

std::vector<config::Item> fortuneRewards() {
    std::vector<config::Item> items;
    if (const auto setting = gameconfig::misc_config_client().find(REWARDS_SETTING)) {
        for (const int64_t typeId : setting->value().asInts()) items.push_back({typeId, 1});
    }
    return items;
}

}  // namespace

void FuyunFBEnterView::build() {
    setTitleTxt("天福运地图");
    setText("introTitle", "地图介绍");
    const auto [condition, isMet] = titleCondition();
    addTerm("进入条件：", condition, ui::metColor(isMet));
    setPicture("emblem", "#dungeon/fortune.png");
    showRewards(fortuneRewards());
    placeEnterButton([this] {
        // Without a client row for the map, the press does nothing and the window stays open.
        if (!gameconfig::mapClientVO().find(FORTUNE_MAP_ID)) return;
        SceneModule::startChangeMap(FORTUNE_MAP_ID);
        close();
    });
    placeSecondButton("返回", [this] { close(); });
}
