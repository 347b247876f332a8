/*
 * Turns the server's boss reports into the lists and counts that the boss hall shows. A field-boss
 * report is filtered, sorted and stored whole, and the bosses the role can fight now are cached
 * beside it. That cache carries the grade, level and super-VIP level it was counted for, so a
 * later read notices when the role has changed. Most other counts are worked out on request from
 * tables, the role and the dungeon and score models, and updateTipNum only tells listeners to ask
 * again.
 */
#include "features/bosses/bossFB/BossFBModel.h"

#include <algorithm>

#include "config/InstanceMaps.h"
#include "config/derived/Bosses.h"
#include "features/bosses/BossEvents.h"
#include "features/bosses/bossScore/BossScoreModel.h"
#include "features/instances/dungeon/DungeonModel.h"
#include "game/role/RoleModel.h"
#include "game/util/OpenGate.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/time/TimerManager.h"
#include "tables/bossInfo.h"
#include "tables/mapServerVO.h"
#include "tables/monsterVO.h"
#include "tables/teamBoss.h"
#include "tables/zuanShiBoss.h"

namespace {

constexpr double INVITE_LOCK_SECONDS = 15;
constexpr int BOSS_SCORE_TAB = 2;

/// Bosses that the boss hall never lists.
constexpr std::pair<int64_t, int64_t> EXCLUDED_BOSSES[] = {{21003001, 21008001}, {10000301, 10000309}};
constexpr std::pair<int64_t, int64_t> MONTH_BOSSES[] = {{81001101, 81001107}, {81001401, 81001405}};

// Both ends of a range belong to it: 21008001 is excluded from the hall, while 21008002 is listed.
bool isWithin(int64_t id, std::span<const std::pair<int64_t, int64_t>> ranges) {
    return std::ranges::any_of(ranges, [id](const auto& range) { return id >= range.first && id <= range.second; });
}

// Goes from the monster to the map named in its row. The result is empty when either row is
// missing, which callers treat as a boss that cannot be listed or fought.
std::optional<gameconfig::mapServerVORow> bossMapOf(int64_t typeId) {
    const auto monster = gameconfig::monsterVO().find(typeId);
    if (!monster) return std::nullopt;
    return gameconfig::mapServerVO().find(monster->findMapName());
}

// Expects a bossInfo row to exist. updateBossInfo drops records without one before either sort
// asks for the order.
int64_t orderOf(int64_t typeId) {
    return gameconfig::bossInfo2().at(typeId).id();
}

// The grade limits are inclusive: a map with limits 0 and 2 takes grade 2 and turns away grade 3.
bool admits(const gameconfig::mapServerVORow& map) {
    const auto& role = myRole();
    return map.enter_reincarnation() <= role.grade() && role.grade() <= map.enter_reincarnation_max() &&
           map.enter_level() <= role.level() && map.enter_super_vip_level() <= role.super_vip_level();
}

}  // namespace

BossFBModel::BossFBModel() {
    // The instance counts feed the personal and prerogative bosses' dots.
    ui::watch(this, DungeonModel::getInstance(), [this] { updateTipNum(); });
}

void BossFBModel::updateBossInfo(const std::vector<FieldBossRecord>& bosses) {
    std::vector<FieldBossRecord> kept;
    for (const auto& boss : bosses) {
        const auto info = gameconfig::bossInfo2().find(boss.typeid_);
        if (info && bossMapOf(boss.typeid_) && !isWithin(info->bossId(), EXCLUDED_BOSSES)) kept.push_back(boss);
    }
    std::ranges::stable_sort(kept, {}, [](const FieldBossRecord& boss) { return orderOf(boss.typeid_); });
    // The living list is counted before anyone hears of the new one.
    countCurrent(kept);
    // Listeners may call getCurBossList() from this change. With an unchanged role it returns the
    // cache as it is, so a count made after this line would show them the previous report's
    // bosses.
    allBossList.set(std::move(kept), true);
}

const std::vector<FieldBossRecord>& BossFBModel::getCurBossList(bool force) {
    const RoleStanding standing{myRole().grade(), myRole().level(), myRole().super_vip_level()};
    // countedFor_ is empty until the first count, so the first read also counts.
    if (force || countedFor_ != standing) countCurrent(*allBossList);
    return curBossList_;
}

void BossFBModel::countCurrent(const std::vector<FieldBossRecord>& all) {
    countedFor_ = RoleStanding{myRole().grade(), myRole().level(), myRole().super_vip_level()};
    curBossList_.clear();
    for (const auto& boss : all) {
        const auto map = bossMapOf(boss.typeid_);
        if (boss.isAlive() && map && admits(*map)) curBossList_.push_back(boss);
    }
    std::ranges::stable_sort(curBossList_, [](const FieldBossRecord& a, const FieldBossRecord& b) {
        const int64_t levelA = gameconfig::monsterVO().at(a.typeid_).level();
        const int64_t levelB = gameconfig::monsterVO().at(b.typeid_).level();
        if (levelA != levelB) return levelA > levelB;
        return orderOf(a.typeid_) < orderOf(b.typeid_);
    });
}

// Each report replaces the list, and the event goes out even when no diamond boss is left, so that
// listeners can clear what they show.
void BossFBModel::setGoldBoss(const std::vector<FieldBossRecord>& bosses) {
    goldbossInfo.clear();
    const auto& table = gameconfig::zuanShiBoss();
    for (const auto& boss : bosses) {
        const bool isDiamond = std::ranges::any_of(table, [&boss](auto row) { return row.bossId() == boss.typeid_; });
        if (isDiamond) goldbossInfo.push_back(boss);
    }
    dispatchEvent<EventType::UPDATE_GOLDBOSS_STATE>();
}

bool BossFBModel::isGradeBossMap() {
    return isGradeBossMap(gameGlobal().map.mapId);
}

bool BossFBModel::isGradeBossMap(int64_t mapId) {
    return gameconfig::zhuansheng_bossByMap().contains(mapId);
}

void BossFBModel::setGradeBossInfo(const GradeBossInfo& info) {
    // Copied before the new value is stored, since the comparison below needs the old count. A
    // first report also recounts the dots, because the assumed count of 1 may no longer hold.
    const auto before = *gradeBossInfo;
    gradeBossInfo.set(info);
    if (!before || before->left_times != info.left_times) updateTipNum();
}

int64_t BossFBModel::getGradeBossTipNum() const {
    const auto& info = gradeBossInfo.get();
    return info ? info->left_times : 1;
}

int64_t BossFBModel::getTeamBossTimes() const {
    if (!teamBossInfo) return 0;
    int64_t left = 0;
    // Keys are read from 1 upwards and the first missing one ends the count, so a row placed after
    // a gap is not counted.
    for (int64_t key = 1;; ++key) {
        const auto row = gameconfig::teamBoss().find(key);
        if (!row) break;
        if (!GameUtil::isServerDayReached(row->openDay()) || row->level() > myRole().level() ||
            row->grade() > myRole().grade())
            continue;
        const auto used = std::ranges::find(*teamBossInfo, key, &TeamBossTimesEntry::key);
        // A boss without an entry counts as unused. With 2 daily challenges and 3 used, it adds
        // -1.
        left += row->dailyTimes() - (used == teamBossInfo->end() ? 0 : used->val);
    }
    return left;
}

void BossFBModel::lockTeamBossInviteState() {
    inviteLocked_ = true;
    ::after(this, INVITE_LOCK_SECONDS, [this] {
        // Locking again while locked does not extend the lock: the first timer opens it, and the
        // second then finds it open and signals nothing.
        if (!inviteLocked_) return;
        inviteLocked_ = false;
        inviteState.emit();
    });
}

int64_t BossFBModel::getPersonalBossTimes() {
    return DungeonModel::getInstance().getFBRemainNum();
}

int64_t BossFBModel::getPrerogativeBossTimes() {
    return DungeonModel::getInstance().getFBRemainNumByMapId(PREROGATIVE_BOSS_MAP_ID).value_or(0);
}

int BossFBModel::getBossScoreTimes() {
    return BossScoreModel::getInstance().getBossScoreTipNum();
}

int BossFBModel::getTipNum(int tab) {
    return tab == BOSS_SCORE_TAB ? getBossScoreTimes() : 0;
}

std::optional<gameconfig::yueka_bossRow> BossFBModel::getPrerogativeBossConfig() {
    const int grade = myRole().grade();
    // Not every grade has a row: grade 51 falls back to the row of 50. If the grade below has none
    // either, the result is empty.
    if (auto row = gameconfig::yueka_boss().find(grade)) return row;
    return gameconfig::yueka_boss().find(grade - 1);
}

bool BossFBModel::isMonthBoss(int64_t typeId) {
    return isWithin(typeId, MONTH_BOSSES);
}
