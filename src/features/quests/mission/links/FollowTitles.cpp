#include "features/quests/mission/links/FollowTitles.h"

#include <map>

#include "base/Containers.h"
#include "features/quests/mission/links/QuestTargets.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "game/util/OpenGate.h"
#include "tables/mission.h"

using namespace GameUtil;
using namespace MissionConstant;
using namespace questMarkup;

namespace {

/// The realm quest whose link opens the realm panel.
constexpr int64_t FIRST_REALM_MISSION_ID = 10000180;

/// A goal's words and link, with the name of what it is about where the builder names one.
struct Line {
    QuestTarget target{};
    std::optional<std::string> targetName{};
    /// The quest keeps the link it had.
    bool keepsLink = false;
};

// One builder for each kind of goal. Those that read a goal are given the quest's last one.

Line makeMissionVO_Dialog(const MissionVO& quest) {
    const bool offered = isOneOf(quest.status(), {STATUS_ACCEPT, STATUS_CANNOT_ACCEPT});
    const int64_t npcId = offered ? quest.targetNpcId : quest.completeNpcId;
    std::string p;
    if (!quest.listenerList.empty() && quest.listenerList.back().need_num != 0) {
        const MissionListener& goal = quest.listenerList.back();
        p = quest.model == MODEL_69 ? "1/1" : fraction(goal.current_num, goal.need_num);
    }
    return {htmlFNPC2(quest, npcId, p), getNpcName(npcId)};
}

Line makeMissionVO_Star(const MissionVO& quest) {
    const int64_t npcId = quest.status() == STATUS_ACCEPT ? quest.targetNpcId : quest.completeNpcId;
    return {htmlFNPC(npcId, quest.status(), fraction(quest.succTimes, quest.maxTimes)), getNpcName(npcId)};
}

Line makeMissionVO_Faction(const MissionVO& quest) {
    return {htmlJoinFaction(quest.targetNpcId, "0/1")};
}

/// "3/10".
std::string p(const MissionListener& goal) {
    return fraction(goal.current_num, goal.need_num);
}
/// " 3/10", as most builders hand it on.
std::string spaced(const MissionListener& goal) {
    return " " + p(goal);
}
/// " 3/10" in green.
Markup green(const MissionListener& goal) {
    return " " + plain(GREEN, p(goal));
}

Line makeMissionVO_Monster(const MissionVO& quest, const MissionListener& goal) {
    const int64_t huntingMap = quest.type == MISSION_TYPE_STAR ? gameconfig::mission().at(quest.id).mapID() : 0;
    QuestTarget target = huntingMap != 0 ? htmlFRandomMonster(huntingMap, p(goal)) : htmlFMonster(goal.value, p(goal));
    return {std::move(target), getMonsterName(goal.value)};
}
Line makeMissionVO_EnterMap(const MissionVO& quest, const MissionListener& goal) {
    return {htmlEnterMap(quest, p(goal))};
}
Line makeMissionVO_Collect(const MissionVO& quest, const MissionListener& goal) {
    return {htmlFCollect(quest, goal.value, spaced(goal)), getItemName(goal.value)};
}
Line makeMissionVO_Monster_Collect(const MissionVO& quest, const MissionListener& goal) {
    return {htmlFMonsterCollect(quest, spaced(goal)), getItemName(goal.value)};
}
Line makeMissionVO_Upgrade(const MissionVO& quest, const MissionListener& goal) {
    return {htmlFUpgrade(quest, green(goal)), "升级任务"};
}
Line makeMissionVO_Forge(const MissionVO& quest, const MissionListener& goal) {
    return {htmlFForge(quest, goal.need_num, spaced(goal)), "强化"};
}
Line makeMissionVO_Mount(const MissionVO&, const MissionListener& goal) {
    return {htmlFMount(goal.need_num, spaced(goal)), "坐骑升级"};
}
Line makeMissionVO_JoinFamily(const MissionVO&, const MissionListener&) {
    return {htmlJoinFamily(" 0/1")};
}
Line makeMissionVO_onlinePractice(const MissionVO& quest, const MissionListener& goal) {
    return {htmlOnlinePractice(quest.targetNpcId, spaced(goal)), "挂机修炼"};
}
Line makeMissionVO_inherit(const MissionVO&, const MissionListener& goal) {
    return {htmlInherit(goal.value, goal.current_num, goal.need_num), "传承"};
}
Line makeMissionVO_examFB(const MissionVO& quest, const MissionListener& goal) {
    return {htmlExamFB(goal.value, quest.targetNpcId, spaced(goal)), "英雄副本"};
}
Line makeMissionVO_jingjie(const MissionVO& quest, const MissionListener& goal) {
    // Only the first realm quest opens the realm panel; the others follow their tip rows.
    const bool opensPanel = quest.id == FIRST_REALM_MISSION_ID;
    return {htmlJingjie(quest, goal.need_num), "境界提升", !opensPanel};
}
Line makeMissionVO_zhanShi(const MissionVO& quest, const MissionListener& goal) {
    return {htmlZhanShi(quest, spaced(goal))};
}
Line makeMissionVO_EquipLoad(const MissionVO& quest, const MissionListener& goal) {
    return {htmlEquipLoad(quest, spaced(goal))};
}
Line makeMissionVO_LvEquipLoad(const MissionVO& quest, const MissionListener& goal) {
    return {htmlLvEquipLoad(quest, green(goal))};
}
Line makeMissionVO_ZhuanEquipLoad(const MissionVO& quest, const MissionListener& goal) {
    return {htmlZhuanEquipLoad(quest, green(goal))};
}
Line makeMissionVO_RecycleEquip(const MissionVO& quest, const MissionListener& goal) {
    return {htmlRecycleEquip(goal.need_num, quest.targetNpcId, spaced(goal))};
}
Line makeMissionVO_ShenghuaEquip(const MissionVO&, const MissionListener& goal) {
    return {htmlShenghuaEquip(goal.need_num, spaced(goal))};
}
Line makeMissionVO_Prisoner(const MissionVO& quest, const MissionListener& goal) {
    return {htmlPrisoner(quest, spaced(goal))};
}
Line makeMissionVO_Ronglian(const MissionVO&, const MissionListener& goal) {
    return {htmlRonglian(goal.need_num, spaced(goal))};
}
Line makeMissionVO_ZsMonster(const MissionVO& quest, const MissionListener& goal) {
    return {htmlFZsMonster(quest, p(goal))};
}
Line makeMissionVO_LvMonster(const MissionVO& quest, const MissionListener& goal) {
    return {htmlFLvMonster(quest, p(goal))};
}
Line makeMissionVO_ZhanUpgrade(const MissionVO&, const MissionListener& goal) {
    return {htmlFZhanshen(goal.need_num, " "), "升级战宠"};
}

using GoalBuilder = Line (*)(const MissionVO&, const MissionListener&);
/// The builders of quests in progress, by model. Talk and camp quests have their own; other models get none.
const std::map<int, GoalBuilder> GOAL_BUILDERS = {
    {MODEL_2, makeMissionVO_Monster},         {MODEL_3, makeMissionVO_EnterMap},
    {MODEL_4, makeMissionVO_Collect},         {MODEL_5, makeMissionVO_Monster_Collect},
    {MODEL_7, makeMissionVO_Upgrade},         {MODEL_8, makeMissionVO_Forge},
    {MODEL_9, makeMissionVO_Mount},           {MODEL_18, makeMissionVO_JoinFamily},
    {MODEL_29, makeMissionVO_onlinePractice}, {MODEL_30, makeMissionVO_inherit},
    {MODEL_31, makeMissionVO_examFB},         {MODEL_32, makeMissionVO_jingjie},
    {MODEL_42, makeMissionVO_zhanShi},        {MODEL_43, makeMissionVO_EquipLoad},
    {MODEL_44, makeMissionVO_LvEquipLoad},    {MODEL_45, makeMissionVO_ZhuanEquipLoad},
    {MODEL_60, makeMissionVO_RecycleEquip},   {MODEL_61, makeMissionVO_ShenghuaEquip},
    {MODEL_62, makeMissionVO_Prisoner},       {MODEL_63, makeMissionVO_Ronglian},
    {MODEL_67, makeMissionVO_ZsMonster},      {MODEL_68, makeMissionVO_LvMonster},
    {MODEL_69, makeMissionVO_ZhanUpgrade},
};

/// Nothing for a status or model without a builder, and for a goal quest whose goals the server left out.
std::optional<Line> lineOf(const MissionVO& quest) {
    if (quest.awaitsNpc())
        return quest.type == MISSION_TYPE_STAR ? makeMissionVO_Star(quest) : makeMissionVO_Dialog(quest);
    if (quest.status() == STATUS_CANNOT_ACCEPT) return makeMissionVO_Dialog(quest);
    if (quest.status() != STATUS_INDO) return std::nullopt;
    if (quest.model == MODEL_1) return makeMissionVO_Dialog(quest);
    if (quest.model == MODEL_65) return makeMissionVO_Faction(quest);
    const GoalBuilder* builder = findIn(GOAL_BUILDERS, quest.model);
    if (!builder || quest.listenerList.empty()) return std::nullopt;
    return (*builder)(quest, quest.listenerList.back());
}

std::string headOf(const MissionVO& quest) {
    if (quest.type == MISSION_TYPE_MAIN && quest.status() == STATUS_CANNOT_ACCEPT)
        return fmt::format("等级提升至{}级", quest.acceptLevel);
    return quest.status() == STATUS_FINISH || quest.type == MISSION_TYPE_STAR ? quest.displayName : "";
}

Markup titleOf(const MissionVO& quest, Markup target) {
    const bool heldBack = isOpenDayLimit(quest);
    if (heldBack) target = plain(RED, "（" + getOpenDayLimitTips(quest));
    const bool open = isOneOf(quest.status(), {STATUS_CANNOT_ACCEPT, STATUS_ACCEPT, STATUS_INDO});
    Markup title = plain(open ? PALE : GREEN, headOf(quest));
    if (quest.status() == STATUS_CANNOT_ACCEPT) {
        if (quest.type == MISSION_TYPE_MAIN) return title;
        if (!heldBack && myRole().level() < quest.acceptLevel)
            title += plain(RED, fmt::format("（{}级）", quest.acceptLevel));
    }
    return title + target;
}

}  // namespace

void makeMissionVO(MissionVO& quest) {
    Markup markup;
    if (std::optional<Line> line = lineOf(quest)) {
        if (!line->keepsLink) quest.follow_link_param = std::move(line->target.link);
        if (line->targetName) quest.targetName = *line->targetName;
        markup = std::move(line->target.markup);
    }
    updateFollowTitle(quest, std::move(markup));
}

void updateFollowTitle(MissionVO& quest, Markup targetMarkup) {
    quest.followTitle = titleOf(quest, std::move(targetMarkup));
}

bool isOpenDayLimit(const TrackerEntry& entry) {
    return !GameUtil::isServerDayReached(entry.opendayLimit);
}

std::string getOpenDayLimitTips(const TrackerEntry& entry) {
    return entry.opendayLimit == 0 ? "开服天数限制" : fmt::format("开服第{}天才可领取", entry.opendayLimit);
}
