/*
 * Builds the words and the link for each kind of quest goal, as pairs that FollowTitles stores in
 * the quest. The helpers at the top fix how kill, map, upgrade and total lines are worded, and the
 * public functions add the numbers and pick the link. The kind of link decides what a tap does to
 * the fly shoe: following an OpenPanelLink clears it, while a CallLink without `carry` leaves it
 * alone. An NPC that the table lacks mostly empties the whole target, so that the tracker falls
 * back to tip rows.
 */
#include "features/quests/mission/links/QuestTargets.h"

#include "game/items/ItemConstant.h"
#include "game/scene/MapRules.h"
#include "game/util/Names.h"
#include "runtime/events/Dispatcher.h"
#include "tables/flyRaiseVO.h"
#include "tables/guaji.h"
#include "tables/mission.h"
#include "tables/monsterVO.h"
#include "tables/npcBaseVo.h"
#include "ui/basics/Colors.h"
#include "ui/notices/Tips.h"

Markup questMarkup::plain(std::string_view color, const HtmlUtil::Content& text) {
    // Takes bare text or finished markup, so a run that is already coloured can be nested in
    // another.
    return HtmlUtil::format("<font color='{}'>{}</font>", color, text.markup());
}

Markup questMarkup::progress(std::string_view color, const HtmlUtil::Content& text) {
    // Differs from plain by the font face, which sets the counts apart from the words.
    return HtmlUtil::format("<font face='font18' color='{}'>{}</font>", color, text.markup());
}

std::string questMarkup::fraction(int64_t done, int64_t needed) {
    return fmt::format("{}/{}", done, needed);
}

namespace GameUtil {
namespace {

constexpr int FORGE_TAB_SMELT = 5, FORGE_TAB_SUBLIMATE = 7;
/// The `taskTarget` of a strengthening quest that counts the stars of all pieces together.
constexpr int64_t TOTAL_STARS = 1;
constexpr int64_t FIRST_PAIRED_SLOT = 107, LAST_PAIRED_SLOT = 120;

std::optional<FollowLink> npcLink(int64_t npcId) {
    const auto npc = gameconfig::npcBaseVo().find(npcId);
    // The map comes from the NPC's table row, so without a row there is no link to give.
    if (!npc) return std::nullopt;
    return NpcLink{npcId, npc->mapid()};
}

QuestTarget atNpc(int64_t npcId, Markup markup) {
    auto link = npcLink(npcId);
    // Words and link stand or fall together: an unknown NPC gives neither, and the title is left
    // with its head alone.
    return link ? QuestTarget{std::move(markup), std::move(link)} : QuestTarget{};
}

PanelErrand opener(EventType panel, std::optional<int> tab = {}) {
    // Without a tab the index stays empty rather than 0.
    return {.panel = PanelOpening{panel, {.index = tab}}};
}

int64_t mapOfMonster(int64_t typeId) {
    const auto monster = gameconfig::monsterVO().find(typeId);
    // 0 stands for an unknown monster; the callers still put it into their links.
    return monster ? monster->findMapName() : 0;
}

Markup killLine(std::string_view victim, std::string_view gap, const Markup& count) {
    // `gap` separates verb and victim: a monster's name gets a space, while a class of bosses
    // follows directly, as in 击杀3转BOSS. The space before the count is added here.
    return HtmlUtil::format("{}{}{} {}", questMarkup::plain(questMarkup::PALE, "击杀"), gap,
                            questMarkup::plain(questMarkup::PALE, victim), count);
}

QuestTarget monsterTarget(int64_t typeId, const Markup& count) {
    // The map is looked up now and stored in the link, so following it needs no further lookup of
    // the monster.
    return {killLine(getMonsterName(typeId), " ", count), MonsterLink{mapOfMonster(typeId), typeId}};
}

QuestTarget bossTarget(const std::string& bosses, const std::string& p) {
    // The goal is a class of bosses and not one monster type, so the link opens the boss panel
    // instead of leading to a monster.
    return {killLine(bosses, "", questMarkup::progress(questMarkup::KILL_GREEN, p)),
            OpenPanelLink{opener(EventType::OPEN_CLOSE_BOSSFB_VIEW)}};
}

Markup mapLine(const std::string& mapName, const std::string& p) {
    return questMarkup::plain(questMarkup::WHITE, mapName) + questMarkup::progress(questMarkup::GREEN, " " + p);
}

Markup upgradeLine(const Markup& what, const std::string& goal, const std::string& p) {
    // With 将坐骑 and 5级 this reads 将坐骑升级到5级, followed directly by the count; a caller that wants a
    // space passes it in `p`.
    return what + questMarkup::plain(questMarkup::GREEN, "升级") + "到" + questMarkup::plain(questMarkup::GREEN, goal) +
           questMarkup::progress(questMarkup::PALE, p);
}

Markup totalLine(std::string_view deed, const std::string& goal, const std::string& p) {
    return questMarkup::plain(questMarkup::PALE, deed) + " " + questMarkup::plain(questMarkup::GREEN, goal) +
           questMarkup::plain(questMarkup::PALE, p);
}

Markup equipmentTimes(int64_t times, const std::string& p) {
    return questMarkup::plain(questMarkup::GREEN, fmt::format("{}次装备", times)) +
           questMarkup::progress(questMarkup::PALE, p);
}

int64_t realmLevel(int64_t grade) {
    const auto row = gameconfig::flyRaiseVO().find(grade);
    // A grade without a row counts as level 0, which also covers the grade below the lowest one.
    return row ? row->level() : 0;
}

}  // namespace

QuestTarget htmlFNPC(int64_t npcId, int status, const std::string& p) {
    // No words while the quest can't be accepted, but the link to the NPC is still given.
    if (status == MissionConstant::STATUS_CANNOT_ACCEPT) return atNpc(npcId, "");
    return atNpc(npcId,
                 questMarkup::progress(questMarkup::GREEN, status == MissionConstant::STATUS_FINISH ? p : " " + p));
}

QuestTarget htmlFNPC2(const MissionVO& quest, int64_t npcId, const std::string& p) {
    // Only the count, because headOf in FollowTitles already puts the quest's name in front at
    // this status; adding it here would show it twice.
    if (quest.status() == MissionConstant::STATUS_FINISH)
        return atNpc(npcId, questMarkup::progress(questMarkup::GREEN, p));
    const std::string count = quest.status() == MissionConstant::STATUS_CANNOT_ACCEPT ? p : " " + p;
    return atNpc(npcId, questMarkup::plain(questMarkup::PALE, quest.displayName) +
                            questMarkup::progress(questMarkup::GREEN, count));
}

QuestTarget htmlFRandomMonster(int64_t mapId, const std::string& p) {
    // The point is drawn when the line is built, not on the tap, so repeated taps lead to the same
    // spot until the quest is built again.
    return {questMarkup::progress(questMarkup::GREEN, " " + p), RandomMonsterLink{mapId, getRandomPtByMapID(mapId)}};
}

QuestTarget htmlFMonster(int64_t monsterTypeId, const std::string& p) {
    return monsterTarget(monsterTypeId, questMarkup::progress(questMarkup::KILL_GREEN, p));
}

QuestTarget htmlFZsMonster(const MissionVO& quest, const std::string& p) {
    return bossTarget(fmt::format("{}转BOSS", quest.taskTarget), p);
}

QuestTarget htmlFLvMonster(const MissionVO& quest, const std::string& p) {
    return bossTarget(fmt::format("{}级BOSS", quest.taskTarget), p);
}

QuestTarget htmlFMonsterCollect(const MissionVO& quest, const std::string& p) {
    // The victim is the first id of the quest's table row, not the goal's value, which is the item
    // to gather.
    return monsterTarget(getOneId(quest.id), questMarkup::progress(questMarkup::PALE, p));
}

QuestTarget htmlFCollect(const MissionVO& quest, int64_t itemId, const std::string& p) {
    const int64_t typeId = getOneId(quest.id);
    const CollectLink link{mapOfMonster(typeId), typeId};
    const auto source = gameconfig::monsterVO().find(typeId);
    // With a known source the line says what to gather from; otherwise it names the item to
    // obtain. The link is the same in both cases, with type 0 when the row lists no source.
    if (typeId == 0 || !source)
        return {"获取" + questMarkup::plain(questMarkup::BLUE, getItemName(itemId)) +
                    questMarkup::plain(questMarkup::PALE, p),
                link};
    return {questMarkup::plain(questMarkup::WHITE, "采集") + " " +
                questMarkup::plain(questMarkup::GREEN, source->displayName()) + " " +
                questMarkup::progress(questMarkup::PALE, p),
            link};
}

QuestTarget htmlFUpgrade(const MissionVO& quest, const HtmlUtil::Content& p) {
    // Uses npcLink and not atNpc, so the words remain even when the NPC is unknown and the link is
    // empty.
    return {questMarkup::plain(questMarkup::PALE, quest.displayName) + questMarkup::progress(questMarkup::PALE, p),
            npcLink(quest.targetNpcId)};
}

QuestTarget htmlFForge(const MissionVO& quest, int64_t level, const std::string& p) {
    const OpenPanelLink link{opener(EventType::OPEN_CLOSE_FORGE_VIEW)};
    // For level 30 this gives 强化 总星级到30级 when stars are totalled, else 到30星级. The panel is the
    // same.
    if (quest.taskTarget == TOTAL_STARS) return {totalLine("强化", fmt::format("总星级到{}级", level), p), link};
    return {"到" + questMarkup::plain(questMarkup::GREEN, fmt::format("{}星级", level)) +
                questMarkup::progress(questMarkup::PALE, p),
            link};
}

QuestTarget htmlFMount(int64_t level, const std::string& p) {
    return {upgradeLine("将坐骑", fmt::format("{}级", level), p),
            OpenPanelLink{opener(EventType::OPEN_CLOSE_PRACETICE_VIEW, 1)}};
}

QuestTarget htmlFZhanshen(int64_t value, const std::string& p) {
    // The last decimal digit is the star and the rest the rank: 23 reads 2阶3星, and 30 reads 3阶0星.
    return {upgradeLine("将战宠", fmt::format("{}阶{}星", value / 10, value % 10), p),
            OpenPanelLink{opener(EventType::OPEN_CLOSE_GOD_OF_WAR_VIEW, 1)}};
}

QuestTarget htmlOnlinePractice(int64_t npcId, const std::string& p) {
    // The count is escaped because it is joined to markup directly, without passing through one of
    // the font helpers.
    Markup markup = questMarkup::plain(questMarkup::GREEN, "累计挂机小时数：") + HtmlUtil::escape(p);
    const auto practice = gameconfig::guaji().find(1);
    // Only the first map of the row is named. If the row, its maps or the name are missing, the
    // area is left out and the hours still show.
    const std::string area = practice && !practice->map().empty() ? getMapName(practice->map().front()) : "";
    if (!area.empty()) markup += questMarkup::plain(questMarkup::ORANGE, "有效区域：" + area);
    return atNpc(npcId, markup);
}

QuestTarget htmlExamFB(int64_t monsterTypeId, int64_t npcId, const std::string& p) {
    return atNpc(npcId, questMarkup::plain(questMarkup::WHITE, "击杀") + " " +
                            questMarkup::plain(questMarkup::PALE, getMonsterName(monsterTypeId)) +
                            questMarkup::progress(questMarkup::GREEN, p));
}

QuestTarget htmlJingjie(const MissionVO& quest, int64_t grade) {
    // The fraction compares two neighbouring table rows and not the role's progress: if grade 4
    // has level 40 and grade 5 has 50, it reads 40/50. The name is pale only while the level
    // rises.
    const int64_t from = realmLevel(grade - 1), to = realmLevel(grade);
    return {questMarkup::plain(from < to ? questMarkup::PALE : questMarkup::GREEN, quest.displayName) + " " +
                questMarkup::plain(questMarkup::GREEN, questMarkup::fraction(from, to)),
            OpenPanelLink{opener(EventType::OPEN_CLOSE_REALM_VIEW)}};
}

QuestTarget htmlZhanShi(const MissionVO& quest, const std::string& p) {
    // `taskTarget` is a map id used for its name; the link opens a panel and doesn't lead to that
    // map.
    return {mapLine(getMapName(quest.taskTarget), p), CallLink{opener(EventType::OPEN_CLOSE_DOMINATE_VIEW, 1)}};
}

QuestTarget htmlEquipLoad(const MissionVO& quest, const std::string& p) {
    // `taskTarget` is a colour index here, and its name describes the quality to wear. The link is
    // a bare marker, so the quest's tip row decides what a tap does.
    return {questMarkup::plain(questMarkup::PALE, "穿戴") + " " +
                questMarkup::plain(questMarkup::GREEN, ui::color_names(quest.taskTarget) + "装备") +
                questMarkup::progress(questMarkup::PALE, p),
            EquipLoadLink{}};
}

QuestTarget htmlLvEquipLoad(const MissionVO& quest, const HtmlUtil::Content& p) {
    // `p` may come as coloured markup; its font tag then sits inside the pale one.
    return {questMarkup::plain(questMarkup::PALE, quest.displayName) + questMarkup::progress(questMarkup::PALE, p),
            EquipLoadLink{}};
}

QuestTarget htmlRecycleEquip(int64_t times, int64_t npcId, const std::string& p) {
    return atNpc(npcId, "回收 " + equipmentTimes(times, p));
}

QuestTarget htmlRonglian(int64_t times, const std::string& p) {
    return {"熔炼 " + equipmentTimes(times, p), CallLink{opener(EventType::OPEN_CLOSE_FORGE_VIEW, FORGE_TAB_SMELT)}};
}

QuestTarget htmlJoinFamily(const std::string& p) {
    return {questMarkup::plain(questMarkup::GREEN, " 加入一个帮派 ") + questMarkup::progress(questMarkup::PALE, p),
            CallLink{opener(EventType::OPEN_CLOSE_FAMILY_VIEW)}};
}

QuestTarget htmlJoinFaction(int64_t npcId, const std::string& p) {
    // The NPC must exist for the line to appear, though the link opens a panel and doesn't lead to
    // him.
    if (!npcLink(npcId)) return {};
    return {questMarkup::plain(questMarkup::GREEN, " 加入一个阵营 ") + questMarkup::progress(questMarkup::PALE, p),
            CallLink{opener(EventType::OPEN_FACTION_NPC_VIEW)}};
}

QuestTarget htmlShenghuaEquip(int64_t level, const std::string& p) {
    return {totalLine("升华", fmt::format("总等级到{}级", level), p),
            CallLink{opener(EventType::OPEN_CLOSE_FORGE_VIEW, FORGE_TAB_SUBLIMATE)}};
}

QuestTarget htmlEnterMap(const MissionVO& quest, const std::string& p) {
    const std::string mapName = getMapName(quest.taskTarget);
    // A map without a name leaves the words empty but keeps the link to the NPC.
    return atNpc(quest.targetNpcId, mapName.empty() ? "" : mapLine(mapName, p));
}

QuestTarget htmlPrisoner(const MissionVO& quest, const std::string& p) {
    // Here `taskTarget` is the NPC's own id; `targetNpcId` is not used.
    return atNpc(quest.taskTarget, questMarkup::plain(questMarkup::PALE, quest.displayName) +
                                       questMarkup::progress(questMarkup::GREEN, " " + p));
}

QuestTarget htmlInherit(int64_t slot, int64_t done, int64_t times) {
    std::string name = ItemConstant::posName(slot);
    // In the range 107 to 120 odd slots are left and even ones right: 107 gets (左), 108 gets (右),
    // while 106 and 121 get no suffix.
    if (slot >= FIRST_PAIRED_SLOT && slot <= LAST_PAIRED_SLOT) name += slot % 2 == 1 ? "(左)" : "(右)";
    return {questMarkup::plain(questMarkup::GREEN, name + "部位") + "进行" +
                questMarkup::plain(questMarkup::GREEN, fmt::format("传承{}次", times)) +
                questMarkup::plain(questMarkup::PALE, " " + questMarkup::fraction(done, times)),
            OpenPanelLink{{.call = [] { ui::showTip("哪个是传承界面啊"); }}}};
}

std::string getFMType(int type) {
    // Tested before the switch because several types may count as main line; a type that matches
    // nothing gets micon3.
    if (MissionConstant::isMainLine(type)) return "micon1";
    switch (type) {
        case MissionConstant::MISSION_TYPE_BRANCH: return "micon2";
        case MissionConstant::ENTRY_TYPE_GOLD_OFFER: return "micon4";
        case MissionConstant::ENTRY_TYPE_VIP_UP: return "micon5";
        case MissionConstant::ENTRY_TYPE_REDBAG: return "micon6";
        default: return "micon3";
    }
}

int64_t getOneId(int64_t missionId) {
    const auto row = gameconfig::mission().find(missionId);
    // Only the first id of the list is used. A missing quest and an empty list both give 0, which
    // callers must treat as no monster.
    return row && !row->kill_collect().empty() ? row->kill_collect().front() : 0;
}

}  // namespace GameUtil
