/*
 * Turns a quest's state into the coloured title and the link that the tracker shows. makeMissionVO
 * has lineOf pick a builder by status first and by model second; the builder gets words and link
 * from GameUtil, and titleOf puts the head or a restriction in front of the words. The results are
 * written into the quest itself, so they describe its state at the time of the call and must be
 * built again after a change. MissionLinks later acts on the stored link.
 */
#include "features/quests/mission/links/FollowTitles.h"

#include <map>

#include "base/Containers.h"
#include "features/quests/mission/links/QuestTargets.h"
#include "game/role/RoleModel.h"
#include "game/util/Names.h"
#include "game/util/OpenGate.h"
#include "tables/mission.h"

namespace {

/// The realm quest whose link opens the realm panel.
constexpr int64_t FIRST_REALM_MISSION_ID = 10000180;

/// A goal's words and link, with the name of what it is about where the builder names one.
struct Line {
    // An empty link in here is copied too: it clears the quest's link, and a tap then falls back
    // to the quest's tip rows.
    QuestTarget target{};
    // When this is empty the quest keeps the `targetName` it already had.
    std::optional<std::string> targetName{};
    /// The quest keeps the link it had.
    bool keepsLink = false;
};

// One builder for each kind of goal. Those that read a goal are given the quest's last one.

Line makeMissionVO_Dialog(const MissionVO& quest) {
    // Before acceptance the talk is with the NPC who gives the quest, afterwards with the one who
    // completes it.
    const bool offered =
        isOneOf(quest.status(), {MissionConstant::STATUS_ACCEPT, MissionConstant::STATUS_CANNOT_ACCEPT});
    const int64_t npcId = offered ? quest.targetNpcId : quest.completeNpcId;
    std::string p;
    // A talk quest may come without goals, and a goal may need 0. In both cases the count stays
    // empty instead of reading "0/0".
    if (!quest.listenerList.empty() && quest.listenerList.back().need_num != 0) {
        const MissionListener& goal = quest.listenerList.back();
        // For MODEL_69 `need_num` is a packed rank and star, as 23 for rank 2 star 3, so a
        // fraction of it would not read as progress.
        p = quest.model == MissionConstant::MODEL_69 ? "1/1" : questMarkup::fraction(goal.current_num, goal.need_num);
    }
    return {GameUtil::htmlFNPC2(quest, npcId, p), GameUtil::getNpcName(npcId)};
}

Line makeMissionVO_Star(const MissionVO& quest) {
    const int64_t npcId = quest.status() == MissionConstant::STATUS_ACCEPT ? quest.targetNpcId : quest.completeNpcId;
    // The count is of rounds done, `succTimes` of `maxTimes`, and not of the last goal.
    return {GameUtil::htmlFNPC(npcId, quest.status(), questMarkup::fraction(quest.succTimes, quest.maxTimes)),
            GameUtil::getNpcName(npcId)};
}

Line makeMissionVO_Faction(const MissionVO& quest) {
    return {GameUtil::htmlJoinFaction(quest.targetNpcId, "0/1")};
}

/// "3/10".
std::string p(const MissionListener& goal) {
    return questMarkup::fraction(goal.current_num, goal.need_num);
}
/// " 3/10", as most builders hand it on.
std::string spaced(const MissionListener& goal) {
    return " " + p(goal);
}
/// " 3/10" in green.
Markup green(const MissionListener& goal) {
    // Already coloured markup, so a builder that wraps it in its own font tag nests one colour
    // inside another.
    return " " + questMarkup::plain(questMarkup::GREEN, p(goal));
}

Line makeMissionVO_Monster(const MissionVO& quest, const MissionListener& goal) {
    // A star quest with a map in its table row sends the role to a random point of that map. With
    // map 0, and for other quest types, the link leads to the monster type of the goal.
    const int64_t huntingMap =
        quest.type == MissionConstant::MISSION_TYPE_STAR ? gameconfig::mission().at(quest.id).mapID() : 0;
    // Both calls take the bare "3/10", since each puts its own space before the count.
    QuestTarget target = huntingMap != 0 ? GameUtil::htmlFRandomMonster(huntingMap, p(goal))
                                         : GameUtil::htmlFMonster(goal.value, p(goal));
    return {std::move(target), GameUtil::getMonsterName(goal.value)};
}
Line makeMissionVO_EnterMap(const MissionVO& quest, const MissionListener& goal) {
    return {GameUtil::htmlEnterMap(quest, p(goal))};
}
Line makeMissionVO_Collect(const MissionVO& quest, const MissionListener& goal) {
    return {GameUtil::htmlFCollect(quest, goal.value, spaced(goal)), GameUtil::getItemName(goal.value)};
}
Line makeMissionVO_Monster_Collect(const MissionVO& quest, const MissionListener& goal) {
    return {GameUtil::htmlFMonsterCollect(quest, spaced(goal)), GameUtil::getItemName(goal.value)};
}
Line makeMissionVO_Upgrade(const MissionVO& quest, const MissionListener& goal) {
    return {GameUtil::htmlFUpgrade(quest, green(goal)), "升级任务"};
}
Line makeMissionVO_Forge(const MissionVO& quest, const MissionListener& goal) {
    // `need_num` serves twice: as the level named in the words and as the right side of the count.
    return {GameUtil::htmlFForge(quest, goal.need_num, spaced(goal)), "强化"};
}
Line makeMissionVO_Mount(const MissionVO&, const MissionListener& goal) {
    return {GameUtil::htmlFMount(goal.need_num, spaced(goal)), "坐骑升级"};
}
Line makeMissionVO_JoinFamily(const MissionVO&, const MissionListener&) {
    // The count is fixed, as this builder runs only while the quest is in progress; the goal is
    // not read.
    return {GameUtil::htmlJoinFamily(" 0/1")};
}
Line makeMissionVO_onlinePractice(const MissionVO& quest, const MissionListener& goal) {
    return {GameUtil::htmlOnlinePractice(quest.targetNpcId, spaced(goal)), "挂机修炼"};
}
Line makeMissionVO_inherit(const MissionVO&, const MissionListener& goal) {
    // Here `goal.value` is an equipment slot. The numbers are passed separately because the words
    // name the times needed as well as the fraction.
    return {GameUtil::htmlInherit(goal.value, goal.current_num, goal.need_num), "传承"};
}
Line makeMissionVO_examFB(const MissionVO& quest, const MissionListener& goal) {
    // The words name the monster in `goal.value`, but the link leads to the quest's NPC.
    return {GameUtil::htmlExamFB(goal.value, quest.targetNpcId, spaced(goal)), "英雄副本"};
}
Line makeMissionVO_jingjie(const MissionVO& quest, const MissionListener& goal) {
    // Only the first realm quest opens the realm panel; the others follow their tip rows.
    const bool opensPanel = quest.id == FIRST_REALM_MISSION_ID;
    // The words are used for each realm quest. For the others `keepsLink` discards the panel link
    // that htmlJingjie returns; if such a quest has no link, a tap runs its tip row, where
    // MODEL_32 has a branch of its own.
    return {GameUtil::htmlJingjie(quest, goal.need_num), "境界提升", !opensPanel};
}
Line makeMissionVO_zhanShi(const MissionVO& quest, const MissionListener& goal) {
    return {GameUtil::htmlZhanShi(quest, spaced(goal))};
}
Line makeMissionVO_EquipLoad(const MissionVO& quest, const MissionListener& goal) {
    return {GameUtil::htmlEquipLoad(quest, spaced(goal))};
}
Line makeMissionVO_LvEquipLoad(const MissionVO& quest, const MissionListener& goal) {
    return {GameUtil::htmlLvEquipLoad(quest, green(goal))};
}
Line makeMissionVO_ZhuanEquipLoad(const MissionVO& quest, const MissionListener& goal) {
    return {GameUtil::htmlZhuanEquipLoad(quest, green(goal))};
}
Line makeMissionVO_RecycleEquip(const MissionVO& quest, const MissionListener& goal) {
    return {GameUtil::htmlRecycleEquip(goal.need_num, quest.targetNpcId, spaced(goal))};
}
Line makeMissionVO_ShenghuaEquip(const MissionVO&, const MissionListener& goal) {
    return {GameUtil::htmlShenghuaEquip(goal.need_num, spaced(goal))};
}
Line makeMissionVO_Prisoner(const MissionVO& quest, const MissionListener& goal) {
    return {GameUtil::htmlPrisoner(quest, spaced(goal))};
}
Line makeMissionVO_Ronglian(const MissionVO&, const MissionListener& goal) {
    return {GameUtil::htmlRonglian(goal.need_num, spaced(goal))};
}
Line makeMissionVO_ZsMonster(const MissionVO& quest, const MissionListener& goal) {
    return {GameUtil::htmlFZsMonster(quest, p(goal))};
}
Line makeMissionVO_LvMonster(const MissionVO& quest, const MissionListener& goal) {
    return {GameUtil::htmlFLvMonster(quest, p(goal))};
}
Line makeMissionVO_ZhanUpgrade(const MissionVO&, const MissionListener& goal) {
    // A blank stands in for the count, because `need_num` packs rank and star: 23 is worded as
    // 2阶3星.
    return {GameUtil::htmlFZhanshen(goal.need_num, " "), "升级战宠"};
}

using GoalBuilder = Line (*)(const MissionVO&, const MissionListener&);
/// The builders of quests in progress, by model. Talk and camp quests have their own; other models get none.
const std::map<int, GoalBuilder> GOAL_BUILDERS = {
    {MissionConstant::MODEL_2, makeMissionVO_Monster},
    {MissionConstant::MODEL_3, makeMissionVO_EnterMap},
    {MissionConstant::MODEL_4, makeMissionVO_Collect},
    {MissionConstant::MODEL_5, makeMissionVO_Monster_Collect},
    {MissionConstant::MODEL_7, makeMissionVO_Upgrade},
    {MissionConstant::MODEL_8, makeMissionVO_Forge},
    {MissionConstant::MODEL_9, makeMissionVO_Mount},
    {MissionConstant::MODEL_18, makeMissionVO_JoinFamily},
    {MissionConstant::MODEL_29, makeMissionVO_onlinePractice},
    {MissionConstant::MODEL_30, makeMissionVO_inherit},
    {MissionConstant::MODEL_31, makeMissionVO_examFB},
    {MissionConstant::MODEL_32, makeMissionVO_jingjie},
    {MissionConstant::MODEL_42, makeMissionVO_zhanShi},
    {MissionConstant::MODEL_43, makeMissionVO_EquipLoad},
    {MissionConstant::MODEL_44, makeMissionVO_LvEquipLoad},
    {MissionConstant::MODEL_45, makeMissionVO_ZhuanEquipLoad},
    {MissionConstant::MODEL_60, makeMissionVO_RecycleEquip},
    {MissionConstant::MODEL_61, makeMissionVO_ShenghuaEquip},
    {MissionConstant::MODEL_62, makeMissionVO_Prisoner},
    {MissionConstant::MODEL_63, makeMissionVO_Ronglian},
    {MissionConstant::MODEL_67, makeMissionVO_ZsMonster},
    {MissionConstant::MODEL_68, makeMissionVO_LvMonster},
    {MissionConstant::MODEL_69, makeMissionVO_ZhanUpgrade},
};

/// Nothing for a status or model without a builder, and for a goal quest whose goals the server left out.
std::optional<Line> lineOf(const MissionVO& quest) {
    // The order matters: a quest that waits for an NPC is described by that NPC whatever its
    // model, so the table of goal builders is reached only by quests in progress.
    if (quest.awaitsNpc())
        return quest.type == MissionConstant::MISSION_TYPE_STAR ? makeMissionVO_Star(quest)
                                                                : makeMissionVO_Dialog(quest);
    if (quest.status() == MissionConstant::STATUS_CANNOT_ACCEPT) return makeMissionVO_Dialog(quest);
    if (quest.status() != MissionConstant::STATUS_INDO) return std::nullopt;
    // These two models come before the check for goals, because their builders also work with an
    // empty `listenerList`.
    if (quest.model == MissionConstant::MODEL_1) return makeMissionVO_Dialog(quest);
    if (quest.model == MissionConstant::MODEL_65) return makeMissionVO_Faction(quest);
    const GoalBuilder* builder = findIn(GOAL_BUILDERS, quest.model);
    // The goal builders read the last goal, and back() on an empty list is undefined, so both
    // checks must come before the call.
    if (!builder || quest.listenerList.empty()) return std::nullopt;
    return (*builder)(quest, quest.listenerList.back());
}

std::string headOf(const MissionVO& quest) {
    // A main quest that can't be taken yet shows the level to reach instead of its name: with
    // `acceptLevel` 50 the head is 等级提升至50级.
    if (quest.type == MissionConstant::MISSION_TYPE_MAIN && quest.status() == MissionConstant::STATUS_CANNOT_ACCEPT)
        return fmt::format("等级提升至{}级", quest.acceptLevel);
    // On STATUS_FINISH the builder htmlFNPC2 leaves the name out, so the head supplies it. For
    // most other cases the head is empty, since the goal's words already say what to do.
    return quest.status() == MissionConstant::STATUS_FINISH || quest.type == MissionConstant::MISSION_TYPE_STAR
               ? quest.displayName
               : "";
}

Markup titleOf(const MissionVO& quest, Markup target) {
    const bool heldBack = isOpenDayLimit(quest);
    // The day restriction replaces the goal's words altogether; the link is not touched here, and
    // MissionLinks checks the same limit on a tap.
    if (heldBack) target = questMarkup::plain(questMarkup::RED, "（" + getOpenDayLimitTips(quest));
    const bool open = isOneOf(quest.status(), {MissionConstant::STATUS_CANNOT_ACCEPT, MissionConstant::STATUS_ACCEPT,
                                               MissionConstant::STATUS_INDO});
    Markup title = questMarkup::plain(open ? questMarkup::PALE : questMarkup::GREEN, headOf(quest));
    if (quest.status() == MissionConstant::STATUS_CANNOT_ACCEPT) {
        // The level in the head is the whole title here, so both the goal's words and a day
        // restriction are dropped.
        if (quest.type == MissionConstant::MISSION_TYPE_MAIN) return title;
        // Only one obstacle is named at a time. A side quest for level 50 shows a red （50级） before
        // its words to a role of level 49, but not while the day restriction holds it back.
        if (!heldBack && myRole().level() < quest.acceptLevel)
            title += questMarkup::plain(questMarkup::RED, fmt::format("（{}级）", quest.acceptLevel));
    }
    return title + target;
}

}  // namespace

void makeMissionVO(MissionVO& quest) {
    Markup markup;
    // Without a line the quest keeps its old link and name, but its title is still rewritten below
    // with empty words, so no outdated progress remains in it.
    if (std::optional<Line> line = lineOf(quest)) {
        // Link and markup are moved out of separate members, so taking the link first leaves the
        // markup intact.
        if (!line->keepsLink) quest.follow_link_param = std::move(line->target.link);
        if (line->targetName) quest.targetName = *line->targetName;
        markup = std::move(line->target.markup);
    }
    updateFollowTitle(quest, std::move(markup));
}

void updateFollowTitle(MissionVO& quest, Markup targetMarkup) {
    // The quest stores only the finished title, not the goal's words. A caller must therefore pass
    // the words again, and a title handed in here would get a second head.
    quest.followTitle = titleOf(quest, std::move(targetMarkup));
}

bool isOpenDayLimit(const TrackerEntry& entry) {
    return !GameUtil::isServerDayReached(entry.opendayLimit);
}

std::string getOpenDayLimitTips(const TrackerEntry& entry) {
    // Day 0 names no day, so the general wording is used; 7 gives 开服第7天才可领取.
    return entry.opendayLimit == 0 ? "开服天数限制" : fmt::format("开服第{}天才可领取", entry.opendayLimit);
}
