#pragma once

#include <string_view>

#include "features/quests/mission/MissionVO.h"
#include "ui/text/HtmlUtil.h"

/// The words that name a quest's goal in the tracker, and what a tap on them does.
struct QuestTarget {
    Markup markup{};
    std::optional<FollowLink> link{};
};

/// The markup that tracker lines are made of.
namespace questMarkup {
inline constexpr std::string_view GREEN = "#23e342", KILL_GREEN = "#09e335", PALE = "#eadfd3", WHITE = "#ebebeb",
                                  BLUE = "#0099ff", ORANGE = "#faa755", RED = "#d71313";

Markup plain(std::string_view color, const HtmlUtil::Content& text);
/// In the smaller face of counts.
Markup progress(std::string_view color, const HtmlUtil::Content& text);
/// "3/10".
std::string fraction(int64_t done, int64_t needed);
}  // namespace questMarkup

/// One target for each kind of goal; `p` is the progress text, plain unless said otherwise. One that needs an NPC is
/// empty for an unknown NPC.
namespace GameUtil {

QuestTarget htmlFNPC(int64_t npcId, int status, const std::string& p);
QuestTarget htmlFNPC2(const MissionVO& quest, int64_t npcId, const std::string& p);
QuestTarget htmlFRandomMonster(int64_t mapId, const std::string& p);
QuestTarget htmlFMonster(int64_t monsterTypeId, const std::string& p);
QuestTarget htmlFZsMonster(const MissionVO& quest, const std::string& p);
QuestTarget htmlFLvMonster(const MissionVO& quest, const std::string& p);
QuestTarget htmlFMonsterCollect(const MissionVO& quest, const std::string& p);
QuestTarget htmlFCollect(const MissionVO& quest, int64_t itemId, const std::string& p);
QuestTarget htmlFUpgrade(const MissionVO& quest, const HtmlUtil::Content& p);
QuestTarget htmlFForge(const MissionVO& quest, int64_t level, const std::string& p);
QuestTarget htmlFMount(int64_t level, const std::string& p);
/// `value` is ten times the stage plus the stars.
QuestTarget htmlFZhanshen(int64_t value, const std::string& p);
QuestTarget htmlOnlinePractice(int64_t npcId, const std::string& p);
QuestTarget htmlExamFB(int64_t monsterTypeId, int64_t npcId, const std::string& p);
QuestTarget htmlJingjie(const MissionVO& quest, int64_t grade);
QuestTarget htmlZhanShi(const MissionVO& quest, const std::string& p);
QuestTarget htmlEquipLoad(const MissionVO& quest, const std::string& p);
/// For equipment of a level and of a rebirth tier alike.
QuestTarget htmlLvEquipLoad(const MissionVO& quest, const HtmlUtil::Content& p);
inline QuestTarget htmlZhuanEquipLoad(const MissionVO& quest, const HtmlUtil::Content& p) {
    return htmlLvEquipLoad(quest, p);
}
QuestTarget htmlRecycleEquip(int64_t times, int64_t npcId, const std::string& p);
QuestTarget htmlRonglian(int64_t times, const std::string& p);
QuestTarget htmlJoinFamily(const std::string& p);
QuestTarget htmlJoinFaction(int64_t npcId, const std::string& p);
QuestTarget htmlShenghuaEquip(int64_t level, const std::string& p);
QuestTarget htmlEnterMap(const MissionVO& quest, const std::string& p);
QuestTarget htmlPrisoner(const MissionVO& quest, const std::string& p);
QuestTarget htmlInherit(int64_t slot, int64_t done, int64_t times);

/// The name of the tracker's icon for a quest type.
std::string getFMType(int type);
/// The monster or collectable that yields a quest's goal; 0 for none.
int64_t getOneId(int64_t missionId);

}  // namespace GameUtil
