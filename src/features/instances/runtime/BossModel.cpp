/*
 * Tells what kind of instance a map is, from config tables and id lists, and keeps the state that
 * goes with it: the notices of running activities, the progress against daily bosses and the NPC
 * to leave by. Two of the map questions, isInGuaJiMap and isDaoBaoMap, also note that NPC, so
 * asking them has an effect. Notice ids and their guide marks are two lists that must be filled
 * and emptied together. BossController feeds them and announces their changes itself.
 */
#include "features/instances/runtime/BossModel.h"

#include <fmt/format.h>

#include "config/InstanceMaps.h"
#include "config/WorldConstants.h"
#include "config/derived/Activities.h"
#include "config/derived/Bosses.h"
#include "config/derived/Instances.h"
#include "features/instances/InstanceEvents.h"
#include "features/instances/dungeon/DungeonModel.h"
#include "game/role/RoleModel.h"
#include "game/util/ContestMaps.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "tables/mapClientVO.h"
#include "tables/mapServerVO.h"

namespace {

/// `npcActionType` of dabaoFbVO.
enum TreasureGroup : int64_t {
    TREASURE_OLD = 182,
    VOID_SEA = 223,
    VIP_IDLE = 226,
    REBIRTH_TEMPLE = 227,
    TREASURE = 1001,
    SAFE_IDLE = 1002,
    NEWCOMER = 1003,
};

/// `type` of worldBoss.
enum BossEvent : int64_t { GUILD_BOSS_EVENT = 1, WORLD_BOSS_EVENT = 5 };

constexpr int64_t TREASURE_WITHOUT_BOSS_INFO = 18;
constexpr int64_t IDLE_QUIT_NPC_ID = 5100354;
constexpr int64_t TREASURE_QUIT_NPC_ID = 5100317;
constexpr int WORLD_BOSS_LEVEL = 60;
constexpr int64_t DUEL_ACTIVITY_ID = 29;

int64_t currentMap() {
    return gameGlobal().map.mapId;
}

// The returned test holds its own copy of the id. It serves both the reading and the marking of a
// guide, so the two agree on what is due.
auto isDueGuideOf(int64_t activityId) {
    return [activityId](const ActNoticeGuide& guide) { return guide.actId == activityId && !guide.isHavenGuide; };
}

// A map without a row belongs to no group.
bool isInGroup(int64_t mapId, std::initializer_list<int64_t> groups) {
    const auto* row = gameconfig::dabaoFbVO2().find(mapId);
    return row && contains(groups, row->npcActionType());
}

bool isInBossEvent(BossEvent event) {
    const auto* row = gameconfig::worldBossByMapId().find(currentMap());
    return row && row->type() == event;
}

// After a merge only rows whose days are exactly {-1} count. Before it the first two days are an
// inclusive range: {3, 7} holds from day 3 to day 7, and a list with fewer than two entries never
// holds.
bool isForToday(const gameconfig::worldBossRow& row) {
    const auto& days = row.opendays();
    if (gameGlobal().isMerge) return days == std::vector<int64_t>{-1};
    const int64_t today = GameUtil::getFewDaysAfterOpenSever();
    return days.size() >= 2 && days[0] <= today && today <= days[1];
}

}  // namespace

bool BossModel::isInDailyFb(int64_t mapId) {
    return DungeonModel::copyTypeOf(mapId) == gameconfig::CopyType::DAILY;
}

bool BossModel::isInGodStoneFb(int64_t mapId) {
    return DungeonModel::copyTypeOf(mapId) == gameconfig::CopyType::GOD_STONE;
}

bool BossModel::isInPersonalBossFb(int64_t mapId) {
    return DungeonModel::isPersonalFB(mapId);
}

bool BossModel::isInNewerDaBaoFbMap(int64_t mapId) {
    return isInGroup(mapId, {NEWCOMER});
}

bool BossModel::isInXuKongHaiYuFbMap(int64_t mapId) {
    return isInGroup(mapId, {VOID_SEA});
}

bool BossModel::isInZhuanShengShenDianFbMap(int64_t mapId) {
    return isInGroup(mapId, {REBIRTH_TEMPLE});
}

bool BossModel::isInShowBossInfoFbMap(int64_t mapId) {
    const auto* row = gameconfig::dabaoFbVO2().find(mapId);
    // One type is left out although its rows may be marked as boss maps.
    return row && row->isBoss() == 1 && row->type() != TREASURE_WITHOUT_BOSS_INFO;
}

bool BossModel::isInFbBossMap(int64_t mapId) {
    const auto map = gameconfig::mapClientVO().find(mapId);
    return map && isOneOf(map->index(), {1, 99});
}

bool BossModel::isRealmCopy(int64_t mapId) {
    const auto map = gameconfig::mapServerVO().find(mapId);
    return map && map->is_copy() == MAP_KIND_REALM;
}

// Answers the question and, on yes, notes the NPC to leave by. A no leaves the earlier NPC in
// place.
bool BossModel::isInGuaJiMap(int64_t mapId) {
    if (!isInGroup(mapId, {SAFE_IDLE, VIP_IDLE})) return false;
    getInstance().quitNpcId_ = IDLE_QUIT_NPC_ID;
    return true;
}

// Like isInGuaJiMap, this notes the quit NPC on yes. A world boss row is enough unless it belongs
// to VOID_SEA; failing that, the map must be in one of the two treasure groups.
bool BossModel::isDaoBaoMap(int64_t mapId) {
    const auto* boss = gameconfig::worldBossByMapId().find(mapId);
    if (!(boss && boss->npcActionType() != VOID_SEA) && !isInGroup(mapId, {TREASURE, TREASURE_OLD})) return false;
    getInstance().quitNpcId_ = TREASURE_QUIT_NPC_ID;
    return true;
}

bool BossModel::isInVipDaBaoMap(int64_t mapId) {
    return contains(VIP_TREASURE_MAP_IDS, mapId);
}

bool BossModel::isInMonthVIPFbMap(int64_t mapId) {
    return contains(MONTH_CARD_TREASURE_MAP_IDS, mapId);
}

bool BossModel::isInYeWaiFbMap(int64_t mapId) {
    return contains(WILD_BOSS_MAP_IDS, mapId);
}

bool BossModel::isInBiWuMap(int64_t mapId) {
    return isOneOf(mapId, {CONTEST_MASKED_MAP_ID, CONTEST_MYSTERY_MAP_ID});
}

bool BossModel::isInKuaFuTowerMap(int64_t mapId) {
    // Takes the tower's maps to have consecutive ids, with both ends included.
    return CROSS_TOWER_FIRST_MAP_ID <= mapId && mapId <= CROSS_TOWER_TOP_MAP_ID;
}

bool BossModel::isInMiJingShiLianMap() {
    return currentMap() == SECRET_REALM_MAP_ID;
}

bool BossModel::isInBattleOfHonorMap() {
    return currentMap() == BATTLE_OF_HONOR_MAP_ID;
}

bool BossModel::inKuaFu1V1Map() {
    return GameUtil::inKuaFu1V1Map();
}

bool BossModel::isInKuaFuBaoXiangMap() {
    return currentMap() == CROSS_CHEST_MAP_ID;
}

bool BossModel::isInKuaFu3V3Map() {
    return currentMap() == CROSS_3V3_MAP_ID;
}

bool BossModel::isFamilyBossMapId() {
    return isInBossEvent(GUILD_BOSS_EVENT);
}

// Judged by the current map, unlike the questions that are given a map id.
bool BossModel::isInWorldBossMap() {
    return isInBossEvent(WORLD_BOSS_EVENT);
}

bool BossModel::isCanEntryWorldBoss() {
    return myRole().level() >= WORLD_BOSS_LEVEL;
}

bool BossModel::isHaveBiWuActivy(int64_t activityId) {
    return activityId == DUEL_ACTIVITY_ID;
}

bool BossModel::isHaveWorldBossActivy(int64_t activityId) {
    // So 19 and 21 pass, while 20 and 25 do not.
    return activityId >= 1 && activityId <= 24 && activityId != 20;
}

// Looks from the recorded states to the rows, as the list is kept by activity id and not by NPC.
// States without a row are passed over.
bool BossModel::isActivityIsOpen(int64_t npcId) {
    return std::ranges::any_of(dataGlobal().actlist_list, [npcId](const auto& entry) {
        const auto* row = gameconfig::activityById().find(entry.first);
        return entry.second == ACTIVITY_STATE_RUNNING && row && row->npcId() == npcId;
    });
}

std::string BossModel::getAcitityTimeByNpcType(int64_t npcId) {
    std::string times;
    int count = 0;
    for (const auto& row : gameconfig::activitytable3()) {
        if (row.npcId() != npcId) continue;
        // Puts two times on a line. The count rises before the test, so the first time is followed
        // by a gap and the second by a line break; with three rows the third stands alone on the
        // second line.
        times += fmt::format("{}-{}{}", row.cell("startTime").asText(), row.cell("endTime").asText(),
                             ++count % 2 ? "     " : "\n");
    }
    return times;
}

// Gives a copy of the first row that fits both the action type and today, or nothing when none
// does.
std::optional<gameconfig::worldBossRow> BossModel::getCurBossVo(int64_t npcActionType) {
    for (const auto& [mapId, row] : gameconfig::worldBossByMapId()) {
        if (row.npcActionType() == npcActionType && isForToday(row)) return row;
    }
    return {};
}

void BossModel::addActNoticeShowId(int64_t activityId) {
    // A repeated start changes nothing, so an activity that was already guided does not become due
    // again.
    if (contains(actNoticeIdList_, activityId)) return;
    actNoticeIdList_.push_back(activityId);
    actNoticeGuide_.push_back({.actId = activityId});
}

size_t BossModel::deleteActNoticeShowId(int64_t activityId) {
    std::erase(actNoticeIdList_, activityId);
    const auto last =
        std::ranges::find(actNoticeGuide_.rbegin(), actNoticeGuide_.rend(), activityId, &ActNoticeGuide::actId);
    // A reverse iterator's base lies one place behind the element it stands for, hence the step
    // back before erasing. An id without a guide erases nothing.
    if (last != actNoticeGuide_.rend()) actNoticeGuide_.erase(std::prev(last.base()));
    return actNoticeIdList_.size();
}

bool BossModel::isActGuideDue(int64_t activityId) const {
    return std::ranges::any_of(actNoticeGuide_, isDueGuideOf(activityId));
}

void BossModel::markActGuided(int64_t activityId) {
    // Does nothing when the activity has no guide or was marked before.
    if (auto* guide = findIf(actNoticeGuide_, isDueGuideOf(activityId))) guide->isHavenGuide = true;
}

// Picks the noticed activity with the highest priority among those the role's level allows. The
// level is read on each call, so the answer can change when the role rises.
std::optional<int64_t> BossModel::getActNoticeShowId() const {
    const gameconfig::activityRow* best = nullptr;
    for (const int64_t id : actNoticeIdList_) {
        const auto* row = gameconfig::activityById().find(id);
        // The strict comparison keeps the earlier notice on a tie: of priorities 5, 8 and 8 the
        // second wins.
        if (row && row->level() <= myRole().level() && (!best || row->priority() > best->priority())) best = row;
    }
    return best ? std::optional(best->id()) : std::nullopt;
}

void BossModel::delMonster(int64_t typeId) {
    // Without conditions there is no progress to show, so no event is sent either.
    if (dailyBossInfo_.empty()) return;
    for (MonsterProgress& condition : dailyBossInfo_) {
        // A condition of type 0 counts any monster, and one death can raise several conditions.
        // With conditions for 0 and 7, the death of a 7 raises both and that of a 9 only the
        // first.
        if (isOneOf(condition.monsterType, {0, typeId})) ++condition.dieNum;
    }
    dispatchEvent<EventType::UPDATA_DIALY_BOSS_INFO>();
}

bool BossModel::isHavePersonalBossMapCanEntry() {
    // One map with an entry left is enough.
    return std::ranges::any_of(std::array{62001, 62002, 62003, 62004, 62005, 62006},
                               [](int64_t mapId) { return DungeonModel::getInstance().getFBRemainNum(mapId) > 0; });
}
