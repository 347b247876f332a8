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

using namespace MissionConstant;
using namespace questMarkup;

Markup questMarkup::plain(std::string_view color, const HtmlUtil::Content& text) {
    return HtmlUtil::format("<font color='{}'>{}</font>", color, text.markup());
}

Markup questMarkup::progress(std::string_view color, const HtmlUtil::Content& text) {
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
    if (!npc) return std::nullopt;
    return NpcLink{npcId, npc->mapid()};
}

QuestTarget atNpc(int64_t npcId, Markup markup) {
    auto link = npcLink(npcId);
    return link ? QuestTarget{std::move(markup), std::move(link)} : QuestTarget{};
}

std::function<void()> opener(EventType panel, std::optional<int> tab = {}) {
    return [panel, tab] { openPanel(panel, {.index = tab}); };
}

int64_t mapOfMonster(int64_t typeId) {
    const auto monster = gameconfig::monsterVO().find(typeId);
    return monster ? monster->findMapName() : 0;
}

Markup killLine(std::string_view victim, std::string_view gap, const Markup& count) {
    return HtmlUtil::format("{}{}{} {}", plain(PALE, "击杀"), gap, plain(PALE, victim), count);
}

QuestTarget monsterTarget(int64_t typeId, const Markup& count) {
    return {killLine(getMonsterName(typeId), " ", count), MonsterLink{mapOfMonster(typeId), typeId}};
}

QuestTarget bossTarget(const std::string& bosses, const std::string& p) {
    return {killLine(bosses, "", progress(KILL_GREEN, p)), OpenPanelLink{opener(EventType::OPEN_CLOSE_BOSSFB_VIEW)}};
}

Markup mapLine(const std::string& mapName, const std::string& p) {
    return plain(WHITE, mapName) + progress(GREEN, " " + p);
}

Markup upgradeLine(const Markup& what, const std::string& goal, const std::string& p) {
    return what + plain(GREEN, "升级") + "到" + plain(GREEN, goal) + progress(PALE, p);
}

Markup totalLine(std::string_view deed, const std::string& goal, const std::string& p) {
    return plain(PALE, deed) + " " + plain(GREEN, goal) + plain(PALE, p);
}

Markup equipmentTimes(int64_t times, const std::string& p) {
    return plain(GREEN, fmt::format("{}次装备", times)) + progress(PALE, p);
}

int64_t realmLevel(int64_t grade) {
    const auto row = gameconfig::flyRaiseVO().find(grade);
    return row ? row->level() : 0;
}

}  // namespace

QuestTarget htmlFNPC(int64_t npcId, int status, const std::string& p) {
    if (status == STATUS_CANNOT_ACCEPT) return atNpc(npcId, "");
    return atNpc(npcId, progress(GREEN, status == STATUS_FINISH ? p : " " + p));
}

QuestTarget htmlFNPC2(const MissionVO& quest, int64_t npcId, const std::string& p) {
    if (quest.status() == STATUS_FINISH) return atNpc(npcId, progress(GREEN, p));
    const std::string count = quest.status() == STATUS_CANNOT_ACCEPT ? p : " " + p;
    return atNpc(npcId, plain(PALE, quest.displayName) + progress(GREEN, count));
}

QuestTarget htmlFRandomMonster(int64_t mapId, const std::string& p) {
    return {progress(GREEN, " " + p), RandomMonsterLink{mapId, getRandomPtByMapID(mapId)}};
}

QuestTarget htmlFMonster(int64_t monsterTypeId, const std::string& p) {
    return monsterTarget(monsterTypeId, progress(KILL_GREEN, p));
}

QuestTarget htmlFZsMonster(const MissionVO& quest, const std::string& p) {
    return bossTarget(fmt::format("{}转BOSS", quest.taskTarget), p);
}

QuestTarget htmlFLvMonster(const MissionVO& quest, const std::string& p) {
    return bossTarget(fmt::format("{}级BOSS", quest.taskTarget), p);
}

QuestTarget htmlFMonsterCollect(const MissionVO& quest, const std::string& p) {
    return monsterTarget(getOneId(quest.id), progress(PALE, p));
}

QuestTarget htmlFCollect(const MissionVO& quest, int64_t itemId, const std::string& p) {
    const int64_t typeId = getOneId(quest.id);
    const CollectLink link{mapOfMonster(typeId), typeId};
    const auto source = gameconfig::monsterVO().find(typeId);
    if (typeId == 0 || !source) return {"获取" + plain(BLUE, getItemName(itemId)) + plain(PALE, p), link};
    return {plain(WHITE, "采集") + " " + plain(GREEN, source->displayName()) + " " + progress(PALE, p), link};
}

QuestTarget htmlFUpgrade(const MissionVO& quest, const HtmlUtil::Content& p) {
    return {plain(PALE, quest.displayName) + progress(PALE, p), npcLink(quest.targetNpcId)};
}

QuestTarget htmlFForge(const MissionVO& quest, int64_t level, const std::string& p) {
    const OpenPanelLink link{opener(EventType::OPEN_CLOSE_FORGE_VIEW)};
    if (quest.taskTarget == TOTAL_STARS) return {totalLine("强化", fmt::format("总星级到{}级", level), p), link};
    return {"到" + plain(GREEN, fmt::format("{}星级", level)) + progress(PALE, p), link};
}

QuestTarget htmlFMount(int64_t level, const std::string& p) {
    return {upgradeLine("将坐骑", fmt::format("{}级", level), p),
            OpenPanelLink{opener(EventType::OPEN_CLOSE_PRACETICE_VIEW, 1)}};
}

QuestTarget htmlFZhanshen(int64_t value, const std::string& p) {
    return {upgradeLine("将战宠", fmt::format("{}阶{}星", value / 10, value % 10), p),
            OpenPanelLink{opener(EventType::OPEN_CLOSE_GOD_OF_WAR_VIEW, 1)}};
}

QuestTarget htmlOnlinePractice(int64_t npcId, const std::string& p) {
    Markup markup = plain(GREEN, "累计挂机小时数：") + HtmlUtil::escape(p);
    const auto practice = gameconfig::guaji().find(1);
    const std::string area = practice && !practice->map().empty() ? getMapName(practice->map().front()) : "";
    if (!area.empty()) markup += plain(ORANGE, "有效区域：" + area);
    return atNpc(npcId, markup);
}

QuestTarget htmlExamFB(int64_t monsterTypeId, int64_t npcId, const std::string& p) {
    return atNpc(npcId, plain(WHITE, "击杀") + " " + plain(PALE, getMonsterName(monsterTypeId)) + progress(GREEN, p));
}

QuestTarget htmlJingjie(const MissionVO& quest, int64_t grade) {
    const int64_t from = realmLevel(grade - 1), to = realmLevel(grade);
    return {plain(from < to ? PALE : GREEN, quest.displayName) + " " + plain(GREEN, fraction(from, to)),
            OpenPanelLink{opener(EventType::OPEN_CLOSE_REALM_VIEW)}};
}

QuestTarget htmlZhanShi(const MissionVO& quest, const std::string& p) {
    return {mapLine(getMapName(quest.taskTarget), p), CallLink{opener(EventType::OPEN_CLOSE_DOMINATE_VIEW, 1)}};
}

QuestTarget htmlEquipLoad(const MissionVO& quest, const std::string& p) {
    return {plain(PALE, "穿戴") + " " + plain(GREEN, ui::color_names(quest.taskTarget) + "装备") + progress(PALE, p),
            EquipLoadLink{}};
}

QuestTarget htmlLvEquipLoad(const MissionVO& quest, const HtmlUtil::Content& p) {
    return {plain(PALE, quest.displayName) + progress(PALE, p), EquipLoadLink{}};
}

QuestTarget htmlRecycleEquip(int64_t times, int64_t npcId, const std::string& p) {
    return atNpc(npcId, "回收 " + equipmentTimes(times, p));
}

QuestTarget htmlRonglian(int64_t times, const std::string& p) {
    return {"熔炼 " + equipmentTimes(times, p), CallLink{opener(EventType::OPEN_CLOSE_FORGE_VIEW, FORGE_TAB_SMELT)}};
}

QuestTarget htmlJoinFamily(const std::string& p) {
    return {plain(GREEN, " 加入一个帮派 ") + progress(PALE, p), CallLink{opener(EventType::OPEN_CLOSE_FAMILY_VIEW)}};
}

QuestTarget htmlJoinFaction(int64_t npcId, const std::string& p) {
    if (!npcLink(npcId)) return {};
    return {plain(GREEN, " 加入一个阵营 ") + progress(PALE, p), CallLink{opener(EventType::OPEN_FACTION_NPC_VIEW)}};
}

QuestTarget htmlShenghuaEquip(int64_t level, const std::string& p) {
    return {totalLine("升华", fmt::format("总等级到{}级", level), p),
            CallLink{opener(EventType::OPEN_CLOSE_FORGE_VIEW, FORGE_TAB_SUBLIMATE)}};
}

QuestTarget htmlEnterMap(const MissionVO& quest, const std::string& p) {
    const std::string mapName = getMapName(quest.taskTarget);
    return atNpc(quest.targetNpcId, mapName.empty() ? "" : mapLine(mapName, p));
}

QuestTarget htmlPrisoner(const MissionVO& quest, const std::string& p) {
    return atNpc(quest.taskTarget, plain(PALE, quest.displayName) + progress(GREEN, " " + p));
}

QuestTarget htmlInherit(int64_t slot, int64_t done, int64_t times) {
    std::string name = ItemConstant::posName(slot);
    if (slot >= FIRST_PAIRED_SLOT && slot <= LAST_PAIRED_SLOT) name += slot % 2 == 1 ? "(左)" : "(右)";
    return {plain(GREEN, name + "部位") + "进行" + plain(GREEN, fmt::format("传承{}次", times)) +
                plain(PALE, " " + fraction(done, times)),
            OpenPanelLink{[] { ui::showTip("哪个是传承界面啊"); }}};
}

std::string getFMType(int type) {
    if (isMainLine(type)) return "micon1";
    switch (type) {
        case MISSION_TYPE_BRANCH: return "micon2";
        case ENTRY_TYPE_GOLD_OFFER: return "micon4";
        case ENTRY_TYPE_VIP_UP: return "micon5";
        case ENTRY_TYPE_REDBAG: return "micon6";
        default: return "micon3";
    }
}

int64_t getOneId(int64_t missionId) {
    const auto row = gameconfig::mission().find(missionId);
    return row && !row->kill_collect().empty() ? row->kill_collect().front() : 0;
}

}  // namespace GameUtil
