/*
 * Works out which activities run today and keeps what the server has reported about them. The
 * queries filter the design rows by the current server day on every call, so they follow a change
 * of day without being told. The setters store first and then emit or dispatch, which lets
 * listeners read the new state straight from the model. A changed list of notices also decides
 * whether the reward tip opens or closes.
 */
#include "features/serverEvents/openServerAct/OpenServerActModel.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Text.h"
#include "config/ActIconConstant.h"
#include "config/derived/OpenServerLists.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/serverEvents/openServerAct/OpenServerActEvents.h"
#include "game/role/RoleModel.h"
#include "game/scene/SceneModule.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/net/NetManager.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/time/TimerManager.h"
#include "runtime/util/Dates.h"

namespace {

/// Before the client is in the world, the reward tip waits this long.
constexpr double REWARD_TIP_DELAY = 1;

// Both ends count: a row for days 5 to 7 runs on 5, 6 and 7.
bool runsOn(const OpenServerActRow& row, int64_t day) {
    return row.startDay() <= day && day <= row.endDay();
}

/// Claimable first, then unmet, then claimed.
int rankOf(int32_t status) {
    switch (status) {
        case CLAIM_CLAIMABLE: return 1;
        case CLAIM_UNMET: return 2;
        default: return 3;
    }
}

// A cell without a readable number counts as 0, and as a recharge target 0 is met by a total of 0.
int64_t numberOf(const config::Cell& cell) {
    return text::toInt(cell.asText()).value_or(0);
}

}  // namespace

int64_t OpenServerActModel::getServerOpenDays() {
    return GameUtil::getFewDaysAfterOpenSever();
}

bool OpenServerActModel::isInState() {
    const int64_t day = getServerOpenDays();
    // Before the server has said whether it is merged, a merged server would pass for a new one.
    if (!NetManager::getInstance().isMergeKnown()) {
        logWarning("=== 当前前端判断的开服状态 不准确, GameGlobal.isMerge == nil !!!");
        return false;
    }
    // Day 0 or less, before the opening, is outside the week just as the days after the last are.
    return !gameGlobal().isMerge && day >= 1 && day <= openServerAct::LAST_DAY;
}

bool OpenServerActModel::isAdvanceType(int64_t type) {
    return std::ranges::count(openServerAct::ADVANCE_TYPES, type) > 0;
}

std::vector<OpenServerActRow> OpenServerActModel::getConfigByType(int64_t group, std::optional<int64_t> day,
                                                                  std::optional<int64_t> rowType) const {
    std::vector<OpenServerActRow> rows;
    const auto* entries = gameconfig::openServerAct().find(group);
    if (!entries) return rows;
    const int64_t today = getServerOpenDays();
    for (const auto& row : *entries) {
        // With a day given, the row must start on exactly that day: a row for days 1 to 7 is found
        // for day 1 but not for day 2. Without one, it is enough that the row covers today.
        const bool running = day ? row.startDay() == *day && row.endDay() >= *day : runsOn(row, today);
        if (running && (!rowType || row.type() == *rowType)) rows.push_back(row);
    }
    // The rebirth contest is put in serial order here; other groups keep the order of the
    // configured list.
    if (group == REBIRTH_CONTEST) std::ranges::stable_sort(rows, {}, &OpenServerActRow::serial);
    return rows;
}

ItemList OpenServerActModel::rewardsOf(const OpenServerActRow& row) {
    ItemList items;
    const int category = myRole().category();
    // A role whose category has no reward column still gets the plain rewards below.
    if (category >= 1 && category <= OpenServerActRow::categoryRewardColumns) {
        for (const auto& item : row.categoryReward(category))
            if (item) items.push_back(item);
    }
    for (int n = 1; n <= OpenServerActRow::rewardColumns; ++n)
        if (const auto item = row.reward(n)) items.push_back(item);
    return items;
}

std::vector<ItemList> OpenServerActModel::getRewardList(int64_t group, std::optional<int64_t> day) const {
    std::vector<ItemList> lists;
    // A row without rewards still adds an empty list, otherwise the positions would no longer
    // match those of the rows.
    for (const auto& row : getConfigByType(group, day)) lists.push_back(rewardsOf(row));
    return lists;
}

std::optional<OpenServerActModel::AdvanceDay> OpenServerActModel::getAdvanceDataByDayIdx(int64_t day) const {
    auto rows = getConfigByType(ADVANCE, day);
    if (rows.empty()) return std::nullopt;
    // Read before the rows are moved into the result, since `rows` must not be relied on
    // afterwards.
    const int64_t type = rows.front().type();
    return AdvanceDay{std::move(rows), type};
}

OpenServerActModel::BossCondition OpenServerActModel::getBossLevelAndCount(int64_t group, int64_t rowId) const {
    const auto rows = getConfigByType(group);
    const auto row = std::ranges::find(rows, rowId, &OpenServerActRow::id);
    // A condition of "2,60,5" gives kind 2, level "60" and count "5". A row that is not found is
    // treated as an empty condition, which gives kind 0 and empty strings.
    const auto parts = text::split(row == rows.end() ? "" : row->condition().asText(), ",");
    const auto part = [&parts](size_t n) { return n < parts.size() ? parts[n] : std::string(); };
    return {text::toInt(part(0)).value_or(0), part(1), part(2)};
}

std::optional<OpenServerActModel::RechargeStep> OpenServerActModel::getCfgRewName(
    const std::vector<OpenServerActEntry>& entries) const {
    // The position of the first unmet entry picks the row at the same position by id, so the
    // entries must come in id order too. Statuses 2, 0 give position 1, the second row. With no
    // unmet entry the position is the number of entries, which is past the end when there is one
    // for each row.
    const auto unmet = std::ranges::find(entries, CLAIM_UNMET, &OpenServerActEntry::status);
    const size_t position = static_cast<size_t>(unmet - entries.begin());
    auto rows = getConfigByType(RECHARGE);
    std::ranges::stable_sort(rows, {}, &OpenServerActRow::id);
    if (position >= rows.size()) return std::nullopt;
    return RechargeStep{numberOf(rows[position].condition()), rows[position].libao()};
}

std::vector<int64_t> OpenServerActModel::getIndexToType() const {
    std::vector<int64_t> tabs;
    const int64_t today = getServerOpenDays();
    for (int64_t type : TAB_ORDER) {
        const auto* start = gameconfig::openserver_startDay().find(type);
        const auto* end = gameconfig::openserver_endDay().find(type);
        // A kind missing from either list of days gets no tab.
        if (start && end && *start <= today && today <= *end) tabs.push_back(type);
    }
    return tabs;
}

std::optional<int> OpenServerActModel::getIndexByType(int64_t type) const {
    // With the tabs 1, 24, 2, 26, 5, race 18 is looked up as kind 2 and gives tab 3.
    if (isAdvanceType(type)) type = ADVANCE;
    const auto tabs = getIndexToType();
    const auto found = std::ranges::find(tabs, type);
    if (found == tabs.end()) return std::nullopt;
    return static_cast<int>(found - tabs.begin()) + 1;
}

int64_t OpenServerActModel::getActivityOfMinDay() const {
    const int64_t today = getServerOpenDays();
    std::optional<int64_t> fewest;
    for (int64_t type : TAB_ORDER) {
        const auto rows = getConfigByType(type);
        if (rows.empty()) continue;
        // Today counts as a day left, so a row that ends today gives 1. The first running row
        // stands for its kind.
        const int64_t left = rows.front().endDay() - today + 1;
        if (!fewest || left < *fewest) fewest = left;
        // Rows that run today have at least one day left, so no later kind can go lower.
        if (*fewest <= 1) break;
    }
    return fewest.value_or(0);
}

void OpenServerActModel::initRewardData(const OpenServerActInfo& info) {
    // A race's report is kept twice, under the shared advance kind and under its own type, so a
    // report of type 18 answers for both keys. The next race to report replaces the shared copy
    // but not the one under 18.
    if (isAdvanceType(info.type())) actInfos_.insert_or_assign(ADVANCE, info);
    // The event carries a pointer into the map. Entries of a `std::map` stay in place when others
    // are added, and a new report of the same type is written into the same entry.
    const auto& kept = actInfos_.insert_or_assign(info.type(), info).first->second;
    dispatchEvent<EventType::UPDATE_SERVER_ACT_REWARD>({info.type(), &kept});
}

void OpenServerActModel::updateRewardData(int64_t rewardId, int32_t status) {
    // Undoes `rewardIdOf`: 180001 splits into type 18 and entry 1. This holds as long as entry ids
    // stay below the base.
    const int64_t type = rewardId / openServerAct::REWARD_ID_BASE;
    const int64_t id = rewardId - type * openServerAct::REWARD_ID_BASE;
    // Returns null when there is no info or its list is empty. An id that matches no entry changes
    // nothing, yet the info is returned and the event still goes out.
    const auto change = [&](int64_t key) -> OpenServerActInfo* {
        auto* info = findIn(actInfos_, key);
        if (!info || info->list().empty()) return nullptr;
        for (auto& entry : *info->mutable_list())
            if (entry.id() == id) entry.set_status(status);
        return info;
    };
    auto* info = change(type);
    if (!info) return;
    // The advance tab reads the copy under kind 2, which is of the same race when that race was the last reported.
    if (isAdvanceType(type) && type != ADVANCE) {
        // Entry ids repeat between races, so without comparing the type a claim in one race could
        // mark the same id in another.
        if (auto* shared = findIn(actInfos_, int64_t{ADVANCE}); shared && shared->type() == type) change(ADVANCE);
    }
    dispatchEvent<EventType::UPDATE_SERVER_ACT_REWARD>({type, info});
}

const OpenServerActInfo* OpenServerActModel::getInfoByType(int64_t type) const {
    return findIn(actInfos_, type);
}

std::optional<std::vector<OpenServerActEntry>> OpenServerActModel::getRechargeSortData(int64_t type) const {
    const auto* info = getInfoByType(type);
    if (!info) return std::nullopt;
    // The sort works on a copy, so the kept info stays in the order the server sent.
    std::vector<OpenServerActEntry> entries(info->list().begin(), info->list().end());
    std::ranges::stable_sort(
        entries, {}, [](const OpenServerActEntry& entry) { return std::pair(rankOf(entry.status()), entry.id()); });
    return entries;
}

void OpenServerActModel::setNotifyData(const moxproto::m_open_server_act_notify_toc& notice) {
    notify_ = notice;
    dispatchEvent<EventType::M_UPDATE_RECHARGECOUNT>(
        {notice.next_need_gold(), notice.next_fetch_id(), notice.total_gold()});
}

void OpenServerActModel::setRewardNotice(const moxproto::m_open_server_act_fetch_toc& reply) {
    // The previous list has to be saved in the same step, because the tip opens only for a race
    // that was not in it.
    rewardNoticeOld_ = std::exchange(rewardNotice_, {reply.list().begin(), reply.list().end()});
    openRewardTipIfNew();
    rewardNoticeChanged.emit();
}

bool OpenServerActModel::isNoticed(int64_t type) const {
    return std::ranges::count(rewardNotice_, type) > 0;
}

std::optional<int64_t> OpenServerActModel::firstNoticedAdvance() const {
    const auto found = std::ranges::find_if(rewardNotice_, isAdvanceType);
    if (found == rewardNotice_.end()) return std::nullopt;
    return *found;
}

std::optional<int64_t> OpenServerActModel::lastNoticedAdvance() const {
    const auto found = std::ranges::find_if(rewardNotice_.rbegin(), rewardNotice_.rend(), isAdvanceType);
    if (found == rewardNotice_.rend()) return std::nullopt;
    return *found;
}

void OpenServerActModel::openRewardTipIfNew() {
    if (!isInState()) return;
    const auto advance = firstNoticedAdvance();
    // With no race left among the notices there is nothing for the tip to show.
    if (!advance) return closePanel(EventType::OPEN_CLOSE_OPENSERVER_REWARD_TIPS);
    if (std::ranges::count(rewardNoticeOld_, *advance) > 0) return;
    if (SceneModule::alreadyEnterGame()) return openPanel(EventType::OPEN_CLOSE_OPENSERVER_REWARD_TIPS);
    // The delayed request checks nothing itself; the controller's gate looks at the week and the
    // notices again when it arrives.
    after(this, REWARD_TIP_DELAY, [] { openPanel(EventType::OPEN_CLOSE_OPENSERVER_REWARD_TIPS); });
}

void OpenServerActModel::setIconState(int which, bool on) {
    if (which == RECHARGE_TAB || which == ADVANCE_TAB) {
        int64_t& counter = iconState_.at(static_cast<size_t>(which - 1));
        // Each counter starts at 2, so the dot of a tab goes out after two steps down. A further
        // step would give -1 and is dropped.
        const int64_t next = counter + (on ? 1 : -1);
        if (next >= 0) counter = next;
    }
    rewardNoticeChanged.emit();
}

void OpenServerActModel::setSaleCanBuy(bool canBuy) {
    saleCanBuy_ = canBuy;
    rewardNoticeChanged.emit();
}

void OpenServerActModel::setMutipleRewardList(const moxproto::m_open_server_act_rebate_toc& reply) {
    // Cleared first so that rebates absent from the new reply disappear. Of two entries with the
    // same `pay_gold`, the later one stays.
    rebates_.clear();
    for (const auto& entry : reply.list()) rebates_.insert_or_assign(entry.pay_gold(), entry);
    rebatesChanged.emit();
}

bool OpenServerActModel::isActOpened() {
    const auto& icons = MainUIModel::getInstance();
    return icons.isIconOn(ActIconConstant::SERVER_OPEN_ACTIVITY) || icons.isIconOn(ActIconConstant::REBATE_ACTIVITY);
}

bool OpenServerActModel::isRechargeTargetAllReach() const {
    return std::ranges::all_of(getConfigByType(RECHARGE), [this](const OpenServerActRow& row) {
        return notify_.total_gold() >= numberOf(row.condition());
    });
}

bool OpenServerActModel::isRechargeReachTop() const {
    if (isInState()) return isRechargeTargetAllReach();
    // Calling an empty `std::function` would throw, so it is tested first.
    return rebateHallReachesTop && rebateHallReachesTop();
}
