/*
 * Keeps, by weekday, the missed activities that can still be bought back, and works out the
 * rewards and prices shown for them. An info reply rebuilds the whole table through initData, and
 * a reward reply then lowers a single entry through updateData. Both keep a day's rewardNum in
 * step with its entries, and the readers go through getCurData, which screens the weekday before
 * the array is touched. The preview functions are independent of that state: they read the
 * configuration tables and, for escorts, the role's level.
 */
#include "features/activity/findBack/FindBackModel.h"

#include <algorithm>

#include "base/Log.h"
#include "game/role/RoleModel.h"
#include "proto/retrieve.pb.h"
#include "tables/everyDayFBVO.h"
#include "tables/exp_fb.h"
#include "tables/sendNpcExp.h"
#include "tables/starMission.h"
#include "tables/teamBoss.h"

namespace {

constexpr int64_t EXP_ITEM = 22800100;
constexpr int64_t BOUND_INGOT_ITEM = 21000110;
/// What the trial land shows as experience.
constexpr int64_t TRIAL_LAND_EXP = 20000000;
constexpr int64_t HIGHEST_ESCORT_LEVEL = 100;

// These are values of the retrieve table's cfgType column, not of an entry's type. An entry's type
// picks the table row, and that row's cfgType picks the source: type 5 is a dungeon, whose cfgType
// is 4.
enum CfgType { ESCORT = 1, BOUNTY = 2, TRIAL_LAND = 3, DUNGEON = 4, TEAM_BOSS = 5 };

// Guards the index into data_, which has a slot for each of 1 to FIND_BACK_DAYS plus an unused
// slot 0. A weekday from a reply has to pass here before it is used as an index.
bool isWeek(int64_t week) {
    return week >= 1 && week <= FIND_BACK_DAYS;
}

/// The row of the role's level, else the lowest level above it that has one.
std::optional<gameconfig::sendNpcExpRow> escortRow() {
    const int64_t level = myRole().level();
    if (auto row = gameconfig::sendNpcExp().find(level)) return row;
    // The search starts above the level already tried and at 1 or higher. A role of level 20
    // without a row of its own climbs until it meets the row of level 40. Beyond
    // HIGHEST_ESCORT_LEVEL only an exact match counts.
    for (int64_t at = std::max<int64_t>(level + 1, 1); at <= HIGHEST_ESCORT_LEVEL; ++at)
        if (auto row = gameconfig::sendNpcExp().find(at)) return row;
    return std::nullopt;
}

RetrievePreview escortPreview() {
    const auto row = escortRow();
    if (!row) return {};
    const auto list = row->m5_reward_list();
    if (list.empty()) return {};
    // Two places are shown, so a longer list gives its first and last items: of three rewards the
    // middle one is left out. A single reward stays in the first place and is not shown twice.
    return {list.front(), list.size() > 1 ? list.back() : config::Item{}};
}

RetrievePreview bountyPreview() {
    const auto& table = gameconfig::starMission();
    // Row numbers count from 1, so allcount() names the last row. In an empty table that would be
    // row 0, hence the early return.
    if (table.empty()) return {};
    const auto row = table.atRowNumber(table.allcount());
    return {config::Item{BOUND_INGOT_ITEM, row.gold_bind()}, config::Item{row.reward(), row.num()}};
}

RetrievePreview trialLandPreview() {
    const auto& table = gameconfig::exp_fb();
    if (table.empty()) return {};
    return {config::Item{EXP_ITEM, TRIAL_LAND_EXP}, table.atRowNumber(1).retrieve_item()};
}

RetrievePreview dungeonPreview(int64_t mapId) {
    const auto row = gameconfig::everyDayFBVO().find(mapId);
    if (!row) return {};
    const auto items = row->award_item();
    // A dungeon without items gives type id 0 in the second place. The row treats that as no
    // reward, even though the count beside it may be above 0.
    return {config::Item{EXP_ITEM, row->award_exp()},
            config::Item{items.empty() ? 0 : items.front(), row->award_itemNum()}};
}

RetrievePreview teamBossPreview(int64_t fbId) {
    const auto row = gameconfig::teamBoss().find(fbId);
    if (!row) return {};
    return {config::Item{EXP_ITEM, row->exp()}, row->item()};
}

}  // namespace

void FindBackModel::initModel() {
    data_ = {};
    // Here each weekday gets an empty record, so getCurData returns a day with no entries. After
    // initData a weekday that the reply left out has no record, and getCurData returns null.
    for (int week = 1; week <= FIND_BACK_DAYS; ++week) data_[week] = Day{};
}

int64_t FindBackModel::initData(const moxproto::m_retrieve_info_toc& reply) {
    data_ = {};
    int64_t total = 0;
    for (const auto& record : reply.list()) {
        if (!isWeek(record.week())) {
            logWarning("资源找回: 未知的星期 {}", record.week());
            continue;
        }
        Day day;
        for (const auto& entry : record.list()) {
            // Spent entries are dropped here, which keeps remain_times above 0 in the model. The
            // day itself still gets a record, possibly an empty one.
            if (entry.remain_times() <= 0) continue;
            day.entries.push_back({entry.remain_times(), entry.id(), record.week(), entry.type()});
            day.rewardNum += entry.remain_times();
        }
        auto& slot = data_[record.week()];
        // A later record of the same weekday replaces the earlier one.
        if (slot) total -= slot->rewardNum;
        total += day.rewardNum;
        slot = std::move(day);
    }
    return total;
}

void FindBackModel::updateData(const moxproto::m_retrieve_reward_toc& reply) {
    if (!isWeek(reply.week())) return;
    auto& slot = data_[reply.week()];
    if (!slot) return;
    Day& day = *slot;
    const auto entry = std::ranges::find_if(
        day.entries, [&](const RetrieveEntry& e) { return e.type == reply.type() && e.id == reply.id(); });
    if (entry == day.entries.end()) return;
    entry->remain_times -= reply.num();
    day.rewardNum = std::max<int64_t>(0, day.rewardNum - reply.num());
    // The erase comes last because it invalidates the iterator. It also keeps the rule that a
    // stored entry has times left.
    if (entry->remain_times <= 0) day.entries.erase(entry);
}

const FindBackModel::Day* FindBackModel::getCurData(int week) const {
    if (!isWeek(week)) return nullptr;
    const auto& slot = data_[week];
    return slot ? &*slot : nullptr;
}

int64_t FindBackModel::rewardNum(int week) const {
    const Day* day = getCurData(week);
    return day ? day->rewardNum : 0;
}

bool FindBackModel::isCurDayFinish(int week) const {
    const Day* day = getCurData(week);
    return day && std::ranges::any_of(day->entries, [](const RetrieveEntry& e) { return e.remain_times > 0; });
}

bool FindBackModel::canFindBack() const {
    for (int week = 1; week <= FIND_BACK_DAYS; ++week)
        if (isCurDayFinish(week)) return true;
    return false;
}

// Chooses by cfgType, and each source reads its own key: dungeons use mapId and team bosses
// teamBossFbId. An unknown cfgType gives two empty rewards.
RetrievePreview FindBackModel::getItemsByCfgtype(const gameconfig::retrieveRow& row) {
    switch (row.cfgType()) {
        case ESCORT: return escortPreview();
        case BOUNTY: return bountyPreview();
        case TRIAL_LAND: return trialLandPreview();
        case DUNGEON: return dungeonPreview(row.mapId());
        case TEAM_BOSS: return teamBossPreview(row.teamBossFbId());
        default: return {};
    }
}

int64_t FindBackModel::priceOf(const gameconfig::retrieveRow& row, RetrieveBuy buy) {
    switch (buy) {
        case RetrieveBuy::Ingots: return row.silver();
        case RetrieveBuy::Single: return row.gold();
        case RetrieveBuy::Triple: return row.gold2();
    }
    return 0;
}
