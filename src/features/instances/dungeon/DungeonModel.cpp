/*
 * Keeps what the server has told about instances (entry counts by map, the star-soul info, the
 * super-VIP bosses) and combines it with the config tables and the role's level and grade. Replies
 * come in through the setters, which replace or patch the stored state; those that touch entries
 * or star-soul info then go through `announceEntries`, so that both the model's watchers and the
 * mission list hear of it. The questions about remaining entries and open instances compute their
 * answers from that state on each call. Star-soul challenges are kept apart from the other counts,
 * and the static lists and kind checks need no reply at all.
 */
#include "features/instances/dungeon/DungeonModel.h"

#include "config/Builders.h"
#include "config/InstanceMaps.h"
#include "config/derived/Guild.h"
#include "features/quests/mission/MissionEvents.h"
#include "game/role/RoleModel.h"
#include "game/util/OpenGate.h"
#include "proto/xinghun_fb.pb.h"
#include "runtime/events/Dispatcher.h"
#include "tables/mapServerVO.h"
#include "tables/svip_map.h"

namespace {

constexpr int64_t VOID_SEA_GROUP = 223, VIP_IDLE_GROUP = 226, SAFE_IDLE_GROUP = 1002;

template <class Row>
gameconfig::mapServerVORow mapOf(const Row& row) {
    return gameconfig::mapServerVO().at(row.mapId());
}

/// A row without a map stands for the group that its `type` names.
std::vector<gameconfig::dabaoFbVORow> treasureMapsOf(int64_t group) {
    std::vector<gameconfig::dabaoFbVORow> maps;
    for (const auto& row : gameconfig::dabaoFbVO3()[group]) {
        if (row.mapId() != 0) {
            maps.push_back(row);
        } else {
            // The projection serves as the predicate, so rows whose own map is 0 are dropped here:
            // a reference to another group is followed one level deep and no further.
            std::ranges::copy_if(gameconfig::dabaoFbVO3()[row.type()], std::back_inserter(maps),
                                 &gameconfig::dabaoFbVORow::mapId);
        }
    }
    return config::sortedBy(maps,
                            [](const auto& row) { return std::pair(mapOf(row).enter_reincarnation(), row.mapId()); });
}

// Tests the lower bounds only; a map's highest grade is left to the caller, as in
// `checkEveryDayFbTimes`.
bool isStrongEnoughFor(const gameconfig::mapServerVORow& map) {
    return myRole().level() >= map.enter_level() && myRole().grade() >= map.enter_reincarnation();
}

}  // namespace

std::vector<MonsterProgress> DungeonModel::getMonsterArrHandler(std::span<const int64_t> monsterList) {
    std::vector<MonsterProgress> conditions;
    // Adding to `i` rather than subtracting from the unsigned size keeps an empty list from
    // wrapping round. An incomplete last triple is ignored: seven numbers give two conditions.
    for (size_t i = 0; i + 2 < monsterList.size(); i += 3)
        conditions.push_back({monsterList[i], monsterList[i + 1], monsterList[i + 2]});
    std::ranges::stable_sort(conditions, {}, &MonsterProgress::totalNum);
    return conditions;
}

// The list replaces all counts, so a map missing from it becomes uncounted and its optional
// getters return nothing. Maps outside the table are skipped, and so is the star-soul instance,
// whose challenges come with its own info message.
void DungeonModel::saveCopyProgress(std::span<const int64_t> enterList) {
    std::map<int64_t, Entries> entries;
    for (size_t i = 0; i + 2 < enterList.size(); i += 3) {
        const int64_t used = enterList[i + 1], bought = enterList[i + 2];
        const Instance* instance = gameconfig::allEveryDayFBVO().find(enterList[i]);
        // With 2 free entries, 1 bought and 3 used, 0 remain; with 4 used the stored value is -1,
        // which `getFBRemainNum` shows as 0.
        if (instance && instance->copyType() != gameconfig::CopyType::STAR_SOUL)
            entries[enterList[i]] = {instance->freeNum() + bought - used, bought, used};
    }
    // The counts are asked for again by each panel that shows them as it opens: where they are what the model holds,
    // nothing changed, and the quest tracker and the icons that watch them are not built again.
    if (hasCounted_ && entries == entries_) return;
    entries_ = std::move(entries);
    // `exchange` yields the old flag, so only the first reply is announced as the initial one.
    // That reply gets this far even when it is empty, because the check above needs `hasCounted_`.
    announceEntries(!std::exchange(hasCounted_, true));
}

void DungeonModel::updateCopyProgress(int64_t mapId) {
    // Raising the count to 1 before subtracting stops it at 0: 3 becomes 2, while 1, 0 and -1 all
    // become 0. `used` stays as it was, so the server's next list, with its higher `used`, still
    // differs from the stored one and is announced.
    if (Entries* entries = findIn(entries_, mapId)) entries->remaining = std::max<int64_t>(entries->remaining, 1) - 1;
    announceEntries();
}

void DungeonModel::announceEntries(bool isInit) const {
    notifyChanged();
    dispatchEvent<EventType::MISSION_LIST_UPDATE>({isInit});
}

std::optional<int64_t> DungeonModel::countOf(int64_t mapId, int64_t Entries::*count) const {
    const Entries* entries = findIn(entries_, mapId);
    return entries ? std::optional(entries->*count) : std::nullopt;
}

int64_t DungeonModel::getFBRemainNum(int64_t mapId) const {
    return std::max<int64_t>(getFBRemainNumByMapId(mapId).value_or(0), 0);
}

int64_t DungeonModel::getFBRemainNum() const {
    int64_t sum = 0;
    // Raw counts are added and only the total is held at 0, so 2 and -1 give 1. Bosses the server
    // has not counted add nothing.
    for (const Instance& boss : gameconfig::personalFBVO()) {
        if (isStrongEnoughFor(mapOf(boss))) sum += getFBRemainNumByMapId(boss.mapId()).value_or(0);
    }
    return std::max<int64_t>(sum, 0);
}

std::optional<int64_t> DungeonModel::getFBRemainNumByMapId(int64_t mapId) const {
    return countOf(mapId, &Entries::remaining);
}

std::optional<int64_t> DungeonModel::getFBTotalBuyNum(int64_t mapId) const {
    return countOf(mapId, &Entries::bought);
}

std::optional<int64_t> DungeonModel::getFBEnterNum(int64_t mapId) const {
    return countOf(mapId, &Entries::used);
}

bool DungeonModel::checkEveryDayFbTimes() const {
    return std::ranges::any_of(gameconfig::everyDayFBVO2(), [this](const Instance& instance) {
        const auto map = mapOf(instance);
        // `checkLimitOpenDay` returns a day only while the instance is still closed, hence the
        // negation. Unlike the sums for personal bosses, this also leaves out roles that have
        // outgrown the map's highest grade.
        return instance.duoren() != 1 && isStrongEnoughFor(map) && myRole().grade() <= map.enter_reincarnation_max() &&
               !checkLimitOpenDay(instance) && getFBRemainNum(instance.mapId()) > 0;
    });
}

bool DungeonModel::checkCaiLiaoFbTimes() const {
    return std::ranges::any_of(gameconfig::cailiaoFBVO(),
                               [this](const Instance& row) { return materialEntries(row) > 0; });
}

// The condition depends on the kind: plain material instances open by role level, the others by
// server day and grade. A closed one counts as having no entries, and the star-soul one has none
// until its info has come.
int64_t DungeonModel::materialEntries(const Instance& instance) const {
    const auto map = mapOf(instance);
    const bool isOpen = instance.copyType() == gameconfig::CopyType::MATERIAL
                            ? myRole().level() >= map.enter_level()
                            : !checkLimitOpenDay(instance) && myRole().grade() >= map.enter_reincarnation();
    if (!isOpen) return 0;
    if (instance.copyType() != gameconfig::CopyType::STAR_SOUL) return getFBRemainNum(instance.mapId());
    return xinghunFBInfo_ ? xinghunFBInfo_->tz_num() : 0;
}

std::optional<int64_t> DungeonModel::checkLimitOpenDay(const Instance& instance) {
    if (GameUtil::isServerDayReached(instance.opendays())) return {};
    return instance.opendays();
}

std::vector<DungeonModel::Instance> DungeonModel::getEveryDayFBVO() {
    return config::sortedBy(gameconfig::everyDayFBVO2(), &Instance::mapId);
}

std::vector<DungeonModel::Instance> DungeonModel::getCailLiaoFBVO() {
    return config::sortedBy(gameconfig::cailiaoFBVO(), [](const Instance& row) { return mapOf(row).enter_level(); });
}

std::vector<DungeonModel::TreasureMap> DungeonModel::getXuKongHaiYuVO() {
    return treasureMapsOf(VOID_SEA_GROUP);
}

std::vector<DungeonModel::TreasureMap> DungeonModel::getSafeGuaJiVO() {
    return treasureMapsOf(SAFE_IDLE_GROUP);
}

std::vector<DungeonModel::TreasureMap> DungeonModel::getVIPGuaJiVO() {
    return treasureMapsOf(VIP_IDLE_GROUP);
}

int64_t DungeonModel::copyTypeOf(int64_t mapId) {
    const Instance* instance = gameconfig::allEveryDayFBVO().find(mapId);
    return instance ? instance->copyType() : 0;
}

bool DungeonModel::isCailiaoFB(int64_t mapId) {
    return isOneOf(copyTypeOf(mapId), {gameconfig::CopyType::MATERIAL, gameconfig::CopyType::GATED_MATERIAL,
                                       gameconfig::CopyType::STAR_SOUL});
}

bool DungeonModel::isPersonalFB(int64_t mapId) {
    return copyTypeOf(mapId) == gameconfig::CopyType::PERSONAL_BOSS;
}

bool DungeonModel::isJinjieFB(int64_t mapId) {
    return copyTypeOf(mapId) == gameconfig::CopyType::DAILY;
}

bool DungeonModel::isShiWangDianFB(int64_t mapId) {
    return mapId == WAVES_MAP_ID;
}

bool DungeonModel::getFactionBossFB(int64_t mapId) {
    return gameconfig::faction_boss2().contains(mapId);
}

bool DungeonModel::getIsXingHunFB(int64_t mapId) {
    return gameconfig::xinghunFB_monsterByMap().contains(mapId);
}

void DungeonModel::setXingHunFBInfo(const moxproto::m_xinghun_fb_info_toc& info) {
    // Each message replaces the object, so a pointer from `getXingHunFBInfo` must not be kept past
    // the next one. The new info is stored before anything is announced, so that listeners already
    // read it.
    xinghunFBInfo_ = std::make_shared<moxproto::m_xinghun_fb_info_toc>(info);
    announceEntries();
    xinghunFBInfoCame.emit();
}

std::optional<gameconfig::xinghunFB_monsterRow> DungeonModel::getXingHunFBMonster(int64_t mapId) {
    // A map has one row per range of grades, both ends included; the first that fits is taken, and
    // a grade outside them all gives nothing.
    for (const auto& row : gameconfig::xinghunFB_monsterByMap()[mapId]) {
        if (row.jingjie1() <= myRole().grade() && myRole().grade() <= row.jingjie2()) return row;
    }
    return {};
}

// The number of star-soul maps doubles as the number of the last stage, which holds as long as
// missions are numbered from 1 without gaps, one map to each.
int64_t DungeonModel::getXingHunFBMax() {
    return static_cast<int64_t>(gameconfig::xinghunFB_monsterByMap().size());
}

// The stage is read from the first of the current map's rows. On mission 3 the result is the first
// row of mission 4, whatever grades that row is for; on the last stage, or off the star-soul maps,
// there is none.
std::optional<gameconfig::xinghunFB_monsterRow> DungeonModel::getNextXingHunFB() {
    const auto* stage = gameconfig::xinghunFB_monsterByMap().find(gameGlobal().map.mapId);
    if (!stage || stage->front().mission() >= getXingHunFBMax()) return {};
    for (const auto row : gameconfig::xinghunFB_monster()) {
        if (row.mission() == stage->front().mission() + 1) return row;
    }
    return {};
}

void DungeonModel::setMapInfo(std::vector<SuperVipBoss> bosses) {
    std::map<int64_t, int64_t> placeByMap;
    for (const auto row : gameconfig::svip_map()) placeByMap[row.map_id()] = row.id();
    // Bosses follow the order of their maps' ids in the table, and the stable sort leaves those of
    // the same map as the server sent them.
    std::ranges::stable_sort(bosses, {}, [&](const SuperVipBoss& boss) { return valueOr(placeByMap, boss.map_id); });
    svip_map_info.set(std::move(bosses));
}

// The boss is matched by type and overwritten in its place, so the order from `setMapInfo` stands.
// A type that is not in the list is not added.
void DungeonModel::changeMapInfo(const SuperVipBoss& boss) {
    svip_map_info.edit([&boss](auto& bosses) {
        std::ranges::replace_if(
            bosses, [&boss](const auto& old) { return old.type_id == boss.type_id; }, boss);
    });
}
