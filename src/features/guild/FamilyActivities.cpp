/*
 * Describes the guild's activities as data, each with pictures, a name and a callback for a tap.
 * getFamilyActConfig() builds the list; its callbacks open a panel, do nothing, or ask in an alert
 * whether to travel to an NPC. The travelling ones close the guild panel first and then walk or,
 * if the role can fly, get carried.
 */
#include "features/guild/FamilyActivities.h"

#include "config/InstanceMaps.h"
#include "features/guild/FamilyEvents.h"
#include "game/scene/Travel.h"
#include "runtime/state/GameGlobal.h"
#include "ui/windows/AlertView.h"

namespace {

/// The guardian's NPC on the guild instance map, and the guild-quest NPC in the main city.
constexpr int64_t GUARDIAN_NPC_ID = 51003097, GUILD_QUEST_NPC_ID = 51003093;
constexpr int64_t GUARDIAN_LEVEL = 6;
constexpr Cell GUARDIAN_CELL{12, 25}, GUILD_QUEST_CELL{76, 77};
constexpr int GUILD_BOSS_TAB = 2;

void walkToGuardian() {
    GameUtil::findNpcAndOpen(GUARDIAN_NPC_ID);
}

// Both refusals come before the alert, the level first: a guild at level 5 gets the tip, one at
// level 6 passes. On the guild instance map the role is already where the alert would take it, so
// no journey is offered.
void openGuardian(const FamilyRecord& family) {
    if (family.level() < GUARDIAN_LEVEL) return ui::showTip("帮派等级达到6级开放守护神");
    if (gameGlobal().map.mapId == GUILD_INSTANCE_MAP_ID) return ui::showTip("您已在此地图");
    ui::createAlertView({.desc = "您是否要消耗一个飞符进入帮派地图？？？",
                         .btns = {{"前往",
                                   [] {
                                       closeFamilyView("my");
                                       walkToGuardian();
                                   }},
                                  {"传送",
                                   [] {
                                       closeFamilyView("my");
                                       // Without the means to fly the role walks instead;
                                       // otherwise walkToGuardian is handed to carryTo as the
                                       // follow-up, because the carrying itself ends at a cell and
                                       // not in the NPC's dialogue.
                                       if (!Helper::isMyRoleCanFly()) return walkToGuardian();
                                       GameUtil::carryTo(GUILD_INSTANCE_MAP_ID, GUARDIAN_CELL, walkToGuardian);
                                   }}},
                         .alertTag = "costentermap",
                         .needCheckBox = false});
}

void takeGuildQuest() {
    ui::createAlertView(
        {.desc = "是否前往接取帮派任务？",
         .btns = {{"",
                   [] {
                       closeFamilyView("my");
                       GameUtil::findNpcAndOpen(GUILD_QUEST_NPC_ID);
                   }},
                  {"",
                   [] {
                       closeFamilyView("my");
                       // Unlike the guardian's alert, this one does not fall back on walking: a
                       // role that cannot fly gets a second alert leading to the VIP panel.
                       if (Helper::isMyRoleCanFly()) {
                           constexpr int KIND = 1;
                           return GameUtil::carryTo(GUILD_QUEST_MAP_ID, GUILD_QUEST_CELL, {}, KIND);
                       }
                       ui::createAlertView(
                           {.desc = "您所拥有的飞符不足，可以进入商城购买飞符！注：成为月卡成员可以无限免费传送哦！",
                            .btns = {{"", [] { openPanel(EventType::OPEN_CLOSE_VIP_VIEW); }}},
                            .alertTag = "get_family_task_tip",
                            .needCheckBox = false,
                            .btnFontImg = {"#common/btnchengweivip.png"}});
                   }}},
         .alertTag = "get_family_task_tip",
         .needCheckBox = false,
         .btnFontImg = {"#common/zdxl.png", "#common/ljcs.png"}});
}

}  // namespace

std::vector<FamilyActivity> getFamilyActConfig() {
    const auto entry = [](int number, std::string name, std::function<void(const FamilyRecord&)> callback) {
        // The number goes into both picture paths: 2 gives moduleImgs/family/1002.png for the icon
        // and moduleImgs/family/100201.png for the name.
        return FamilyActivity{.icon = fmt::format("moduleImgs/family/100{}.png", number),
                              .iconnameimg = fmt::format("moduleImgs/family/100{}01.png", number),
                              .name = std::move(name),
                              .callback = std::move(callback)};
    };
    // A real callable that does nothing, so that callers may invoke the callback without testing
    // for an empty std::function.
    const auto nothing = [](const FamilyRecord&) {};
    return {
        entry(1, "帮派红包", nothing),
        entry(2, "帮派BOSS",
              [](const FamilyRecord&) { openPanel(EventType::OPEN_CLOSE_ACTIVITY_VIEW, {.index = GUILD_BOSS_TAB}); }),
        entry(3, "帮派排位", nothing),
        entry(4, "帮派守护神", openGuardian),
        entry(5, "攻城战", [](const FamilyRecord&) { openPanel(EventType::OPEN_CLOSE_CHENGZHAN_VIEW); }),
        entry(6, "帮派任务", [](const FamilyRecord&) { takeGuildQuest(); }),
    };
}
