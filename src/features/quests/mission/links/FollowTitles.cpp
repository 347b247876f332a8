#include "features/quests/mission/links/FollowTitles.h"

#include "features/quests/mission/links/QuestTargets.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "tables/mission.h"

using namespace GameUtil;
using namespace MissionConstant;
using namespace questMarkup;

namespace {

/// The one realm quest whose link opens the realm panel; the others follow their tip rows.
constexpr int64_t FIRST_REALM_MISSION_ID = 10000180;

struct Line {
    QuestTarget target{};
    std::optional<std::string> targetName{};
};

Line dialogLine(const MissionVO& quest) {
    const bool offered = isOneOf(quest.status(), {STATUS_ACCEPT, STATUS_CANNOT_ACCEPT});
    const int64_t npcId = offered ? quest.targetNpcId : quest.completeNpcId;
    std::string p;
    if (!quest.listenerList.empty() && quest.listenerList.back().need_num != 0) {
        const MissionListener& goal = quest.listenerList.back();
        p = quest.model == MODEL_69 ? "1/1" : fraction(goal.current_num, goal.need_num);
    }
    return {htmlFNPC2(quest, npcId, p), getNpcName(npcId)};
}

Line starLine(const MissionVO& quest) {
    const int64_t npcId = quest.status() == STATUS_ACCEPT ? quest.targetNpcId : quest.completeNpcId;
    return {htmlFNPC(npcId, quest.status(), fraction(quest.succTimes, quest.maxTimes)), getNpcName(npcId)};
}

QuestTarget huntTarget(const MissionVO& quest, int64_t monsterTypeId, const std::string& p) {
    const int64_t huntingMap = quest.type == MISSION_TYPE_STAR ? gameconfig::mission().at(quest.id).mapID() : 0;
    return huntingMap != 0 ? htmlFRandomMonster(huntingMap, p) : htmlFMonster(monsterTypeId, p);
}

QuestTarget realmTarget(const MissionVO& quest, int64_t grade) {
    QuestTarget target = htmlJingjie(quest, grade);
    if (quest.id != FIRST_REALM_MISSION_ID) target.link.reset();
    return target;
}

Line goalLine(const MissionVO& quest, const MissionListener& goal) {
    const int64_t need = goal.need_num;
    const std::string p = fraction(goal.current_num, need), spaced = " " + p;
    const std::string green = " " + plain(GREEN, p);
    switch (quest.model) {
        case MODEL_2: return {huntTarget(quest, goal.value, p), getMonsterName(goal.value)};
        case MODEL_3: return {htmlEnterMap(quest, p)};
        case MODEL_4: return {htmlFCollect(quest, goal.value, spaced), getItemName(goal.value)};
        case MODEL_5: return {htmlFMonsterCollect(quest, spaced), getItemName(goal.value)};
        case MODEL_7: return {htmlFUpgrade(quest, green), "升级任务"};
        case MODEL_8: return {htmlFForge(quest, need, spaced), "强化"};
        case MODEL_9: return {htmlFMount(need, spaced), "坐骑升级"};
        case MODEL_18: return {htmlJoinFamily(" 0/1")};
        case MODEL_29: return {htmlOnlinePractice(quest.targetNpcId, spaced), "挂机修炼"};
        case MODEL_30: return {htmlInherit(goal.value, goal.current_num, need), "传承"};
        case MODEL_31: return {htmlExamFB(goal.value, quest.targetNpcId, spaced), "英雄副本"};
        case MODEL_32: return {realmTarget(quest, need), "境界提升"};
        case MODEL_42: return {htmlZhanShi(quest, spaced)};
        case MODEL_43: return {htmlEquipLoad(quest, spaced)};
        case MODEL_44:
        case MODEL_45: return {htmlLvEquipLoad(quest, green)};
        case MODEL_60: return {htmlRecycleEquip(need, quest.targetNpcId, spaced)};
        case MODEL_61: return {htmlShenghuaEquip(need, spaced)};
        case MODEL_62: return {htmlPrisoner(quest, spaced)};
        case MODEL_63: return {htmlRonglian(need, spaced)};
        case MODEL_67: return {htmlFZsMonster(quest, p)};
        case MODEL_68: return {htmlFLvMonster(quest, p)};
        case MODEL_69: return {htmlFZhanshen(need, " "), "升级战宠"};
        default: return {};
    }
}

Line lineOf(const MissionVO& quest) {
    if (quest.awaitsNpc()) return quest.type == MISSION_TYPE_STAR ? starLine(quest) : dialogLine(quest);
    if (quest.status() == STATUS_CANNOT_ACCEPT) return dialogLine(quest);
    if (quest.status() != STATUS_INDO) return {};
    if (quest.model == MODEL_1) return dialogLine(quest);
    if (quest.model == MODEL_65) return {htmlJoinFaction(quest.targetNpcId, "0/1")};
    return quest.listenerList.empty() ? Line{} : goalLine(quest, quest.listenerList.back());
}

std::string headOf(const MissionVO& quest) {
    if (quest.type == MISSION_TYPE_MAIN && quest.status() == STATUS_CANNOT_ACCEPT)
        return fmt::format("等级提升至{}级", quest.acceptLevel);
    return quest.status() == STATUS_FINISH || quest.type == MISSION_TYPE_STAR ? quest.displayName : "";
}

std::string followTitle(const MissionVO& quest, std::string target) {
    const bool heldBack = isOpenDayLimit(quest);
    if (heldBack) target = plain(RED, "（" + getOpenDayLimitTips(quest));
    const bool open = isOneOf(quest.status(), {STATUS_CANNOT_ACCEPT, STATUS_ACCEPT, STATUS_INDO});
    std::string title = plain(open ? PALE : GREEN, headOf(quest));
    if (quest.status() == STATUS_CANNOT_ACCEPT) {
        if (quest.type == MISSION_TYPE_MAIN) return title;
        if (!heldBack && myRole().level() < quest.acceptLevel)
            title += plain(RED, fmt::format("（{}级）", quest.acceptLevel));
    }
    return title + target;
}

}  // namespace

void makeMissionVO(MissionVO& quest) {
    Line line = lineOf(quest);
    quest.follow_link_param = std::move(line.target.link);
    if (line.targetName) quest.targetName = *line.targetName;
    quest.followTitle = followTitle(quest, std::move(line.target.markup));
}

bool isOpenDayLimit(const TrackerEntry& entry) {
    return entry.opendayLimit != 0 && !gameGlobal().isMerge && getFewDaysAfterOpenSever() < entry.opendayLimit;
}

std::string getOpenDayLimitTips(const TrackerEntry& entry) {
    return entry.opendayLimit == 0 ? "开服天数限制" : fmt::format("开服第{}天才可领取", entry.opendayLimit);
}
