/*
 * Builds the entry window for the boss event named in the request. The style picks the texts and
 * ids, these pick the current boss, and the boss gives the map, the level and the rewards. With no
 * boss the window still opens, with map 0 and no rewards, and the tap on the button gives the tip
 * instead of a request.
 */
#include "features/instances/worldBoss/WorldBossView.h"

#include <fmt/format.h>

#include "features/instances/runtime/BossModel.h"
#include "features/instances/worldBoss/WorldBossController.h"
#include "game/role/RoleModel.h"
#include "proto/world_boss_fb.send.h"
#include "tables/mapServerVO.h"
#include "ui/notices/NotifyOnScreen.h"

namespace {

struct WorldBossViewBossEvent {
    const char* title;
    int64_t npcActionType;
    int64_t npcId;
    // 0 means that the event has no help button.
    int64_t helpId = 0;
    bool forGuilds = false;
};

WorldBossViewBossEvent eventOf(int64_t style) {
    if (style == WORLD_BOSSS) return {"世界BOSS", 219, WORLD_BOSS_NPC_ID};
    if (style == CELEBRATION_BOSS) return {"庆典BOSS", 189, 10000308, 84};
    // Takes the guild style and every unknown one: a request with type 7 would show the guild
    // boss.
    return {"帮派BOSS争夺战", 178, GUILD_BOSS_NPC_ID, 78, true};
}

int64_t enterLevelOf(int64_t mapId) {
    const auto map = gameconfig::mapServerVO().find(mapId);
    // A map without a row asks for level 0, which keeps nobody out.
    return map ? map->enter_level() : 0;
}

/// Map 0 stands for a day without a boss.
void enterMap(int64_t mapId) {
    if (mapId == 0) return ui::showNotOpenTip();
    // The level is read again at the tap, so a level gained while the window is open already
    // counts.
    if (const int64_t level = enterLevelOf(mapId); myRole().level() < level)
        return NotifyOnScreen::add(HtmlUtil::format("等级不足，{}级才可参加", level));
    send::m_world_boss_fb_enter_tos(mapId);
}

}  // namespace

// A request without a type means the world boss, unlike an unknown type.
WorldBossView::WorldBossView(const OpenCloseRequest& request) : style_(request.type.value_or(WORLD_BOSSS)) {}

void WorldBossView::build() {
    const WorldBossViewBossEvent event = eventOf(style_);
    const auto boss = BossModel::getCurBossVo(event.npcActionType);
    const int64_t mapId = boss ? boss->map_id() : 0;
    setTitleTxt(event.title);
    if (event.helpId != 0) placeHelpButton(event.helpId);

    if (event.forGuilds) {
        addTerm("进入条件：", "帮派成员", ui::metColor(myRole().family_id() != 0));
    } else if (boss) {
        // Left out when there is no boss, since there is then no map to take a level from.
        const int64_t level = enterLevelOf(mapId);
        addTerm("参与等级：", fmt::format("{}级以上", level), ui::metColor(myRole().level() >= level));
    }
    addTerm("活动时间：", BossModel::getAcitityTimeByNpcType(event.npcId),
            ui::metColor(BossModel::isActivityIsOpen(event.npcId)));
    addTerm("进入消耗：", "无", ui::color::red);

    std::vector<config::Item> rewards;
    for (const int64_t typeId : boss ? boss->rewardsId() : std::vector<int64_t>()) rewards.push_back({typeId, 1});
    showRewards(rewards);
    // The map is captured by value at building; a change of boss shows only when the window is
    // built again.
    placeEnterButton([mapId] { enterMap(mapId); });
}
