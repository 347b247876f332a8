/*
 * Files the competition lists by type and answers what can be claimed and how long an event still
 * runs. A setter stores its data first and only then dispatches or emits, because listeners come
 * straight back to the getters. Recharge lists and comparison lists sit in separate maps under the
 * same type numbers, while the suit event's conditions have a vector of their own. The event table
 * in events() ties each event to its two types and its icon.
 */
#include "features/recharge/competition/ChongZhiHuiKuiModel.h"

#include <algorithm>

#include "config/ActIconConstant.h"
#include "config/derived/Recharge.h"
#include "features/recharge/competition/CompetitionEvents.h"
#include "features/serverEvents/openServerAct/OpenServerActModel.h"
#include "game/role/RoleModel.h"
#include "runtime/events/Dispatcher.h"

namespace {

using Model = ChongZhiHuiKuiModel;

// Lives as long as the program, so getters can return a reference to it for a type that has no
// list yet.
const std::vector<CompetitionEntry> NO_ENTRIES;

// Looks a key up without inserting it. The result may refer to the third argument, so that must
// outlive the use: the list getters pass NO_ENTRIES, and the number getters copy the value before
// their temporary 0 is gone.
template <class Map>
auto valueOr(const Map& map, int64_t key, const typename Map::mapped_type& none) -> const typename Map::mapped_type& {
    const auto found = map.find(key);
    return found == map.end() ? none : found->second;
}

int64_t countClaimable(const std::vector<CompetitionEntry>& list) {
    return std::ranges::count(list, int32_t{Model::ROW_STATE_CLAIMABLE}, &CompetitionEntry::val);
}

}  // namespace

const std::vector<Model::EventInfo>& Model::events() {
    using namespace ActIconConstant;
    // Built once on first use and not changed afterwards, so the pointers from eventInfo() and the
    // iconKey strings stay valid.
    static const std::vector<EventInfo> all{
        {COMPETITION_EVENT_HAMMER, "暴击来袭", LEISHEN_ICON_BIPING, COMPETITION_TYPE_HAMMER_PAY,
         COMPETITION_TYPE_HAMMER_LEVEL, "competition"},
        {COMPETITION_EVENT_SUIT, "套装来袭", SHENHUATAOZHUANG_ICON, COMPETITION_TYPE_SUIT_PAY,
         COMPETITION_TYPE_SUIT_LEVEL, "shenhuataozhuang"},
        {COMPETITION_EVENT_WARPET, "战宠竞技", ICON_WARGODBIPING, COMPETITION_TYPE_WARGOD_PAY,
         COMPETITION_TYPE_WARGOD_LEVEL, "godofwarbiping"},
        {COMPETITION_EVENT_GUZHOU, "蛊咒竞技", ICON_GUZHOUBIPING, COMPETITION_TYPE_GUZHOU_PAY,
         COMPETITION_TYPE_GUZHOU_LEVEL, "guzhoubiping"},
    };
    return all;
}

const Model::EventInfo* Model::eventInfo(int64_t event) {
    const auto found = std::ranges::find(events(), event, &EventInfo::event);
    return found == events().end() ? nullptr : &*found;
}

const std::vector<gameconfig::competitionRow>& Model::getChongZhiConfigData(int64_t type) {
    return gameconfig::competitionByType()[type];
}

// The pointer leads into the shared table rows and is not the caller's to free.
const gameconfig::competitionRow* Model::findRow(int64_t type, int64_t id) {
    const auto& rows = getChongZhiConfigData(type);
    const auto found = std::ranges::find(rows, id, &gameconfig::competitionRow::id);
    return found == rows.end() ? nullptr : &*found;
}

ItemList Model::rewardsOf(const gameconfig::competitionRow& row) {
    ItemList items;
    const int category = myRole().category();
    // A class outside the table's columns gets only the common rewards instead of reading a column
    // that is not there.
    if (category >= 1 && category <= gameconfig::competitionRow::categoryrewardColumns)
        items = row.categoryreward(category);
    for (const auto& item : row.reward()) items.push_back(item);
    // Entries without a positive item id name no item and would otherwise show up among the
    // rewards.
    std::erase_if(items, [](const config::Item& item) { return item.typeid_ <= 0; });
    return items;
}

bool Model::isPayType(int64_t type) {
    return type == COMPETITION_TYPE_HAMMER_PAY || type == COMPETITION_TYPE_SUIT_PAY ||
           type == COMPETITION_TYPE_WARGOD_PAY || type == COMPETITION_TYPE_GUZHOU_PAY;
}

// COMPETITION_TYPE_SUIT_LEVEL is left out: the suit event compares by conditions, kept through
// setTaoZhuangData(), so a list sent under that type is dropped by setRechargeData().
bool Model::isLevelType(int64_t type) {
    return type == COMPETITION_TYPE_HAMMER_LEVEL || type == COMPETITION_TYPE_WARGOD_LEVEL ||
           type == COMPETITION_TYPE_GUZHOU_LEVEL;
}

void Model::setRechargeData(int64_t type, int64_t gold, int64_t endTime, std::vector<CompetitionEntry> list) {
    if (!isPayType(type) && !isLevelType(type)) return;
    // Orders by state, then key: claimable rows (1) come first, then those not reached (2), then
    // claimed ones (3). Entries with state and key 3/1, 2/5 and 1/7 end up with the keys 7, 5, 1.
    std::ranges::stable_sort(list, {}, [](const CompetitionEntry& entry) {
        return std::pair(entry.val(), static_cast<int64_t>(entry.key()));
    });
    // Time, amount and list are all in place before the event below, so a listener never sees a
    // new list beside an old end time.
    endTimes_[type] = endTime;
    if (isPayType(type)) {
        todayChargeNums_[type] = gold;
        chargeDatas_[type] = std::move(list);
        dispatchEvent<events::FELSH_BAOJILAXI_RECHARGE_LIST>(type);
    } else {
        biPingRankDatas_[type] = std::move(list);
        dispatchEvent<events::FELSH_BAOJILAXI_SHENCUI_LIST>(type);
    }
    // Comes after the list's own event and covers both kinds, for those who only need to know that
    // claimable rows may have changed.
    recharge_reward.emit();
}

const std::vector<CompetitionEntry>& Model::getRechargeData(int64_t type) const {
    return valueOr(chargeDatas_, type, NO_ENTRIES);
}

const std::vector<CompetitionEntry>& Model::getRankDatas(int64_t type) const {
    return valueOr(biPingRankDatas_, type, NO_ENTRIES);
}

int64_t Model::getEndTime(int64_t type) const {
    return valueOr(endTimes_, type, 0);
}

int64_t Model::getChargeTodayNum(int64_t type) const {
    return valueOr(todayChargeNums_, type, 0);
}

void Model::setTaoZhuangData(std::vector<ShenhuaCondition> list) {
    taoZhuangData_ = std::move(list);
    recharge_reward.emit();
}

void Model::setTaoZhuangState(int64_t condId) {
    const auto found = std::ranges::find(taoZhuangData_, condId, &ShenhuaCondition::condition);
    // An unknown number changes nothing, yet the signal still goes out; listeners merely read the
    // same state again.
    if (found != taoZhuangData_.end()) found->set_state(CLAIM_CLAIMED);
    recharge_reward.emit();
}

bool Model::isTaoZhuangNotice() const {
    return std::ranges::any_of(taoZhuangData_,
                               [](const auto& condition) { return condition.state() == CLAIM_CLAIMABLE; });
}

void Model::setQuanMingState(int64_t status) {
    quanMingState_ = status;
    dispatchEvent<events::FELSH_QUANMING_JIANGLI>();
}

// Tab 1 counts recharge rows and falls back to the hammer event's list if the event is unknown.
// Tab 2 gives 0 for an unknown event, as does any other tab. Three claimable comparison rows give
// 3, but three claimable suit conditions give 1.
int64_t Model::getShenQiTipNum(int64_t event, int tab) const {
    const EventInfo* info = eventInfo(event);
    if (tab == 1) return countClaimable(getRechargeData(info ? info->payType : COMPETITION_TYPE_HAMMER_PAY));
    if (tab != 2 || !info) return 0;
    if (event == COMPETITION_EVENT_SUIT) return isTaoZhuangNotice() ? 1 : 0;
    return countClaimable(getRankDatas(info->levelType));
}

bool Model::getChongZhiHasReward(int64_t type) const {
    if (countClaimable(getRechargeData(type)) > 0) return true;
    // Every type but the two named here is paired with the hammer comparison list. The suit icon
    // therefore does not ask here but uses isTaoZhuangNotice() and taoZhuangBiPingHasReward().
    const int64_t paired = type == COMPETITION_TYPE_WARGOD_PAY   ? COMPETITION_TYPE_WARGOD_LEVEL
                           : type == COMPETITION_TYPE_GUZHOU_PAY ? COMPETITION_TYPE_GUZHOU_LEVEL
                                                                 : COMPETITION_TYPE_HAMMER_LEVEL;
    return countClaimable(getRankDatas(paired)) > 0;
}

bool Model::taoZhuangBiPingHasReward() const {
    // Recharge rows only; the suit conditions are answered by isTaoZhuangNotice().
    return countClaimable(getRechargeData(COMPETITION_TYPE_SUIT_PAY)) > 0;
}

std::optional<int64_t> Model::getActivityOfMinDay(int64_t event) const {
    const EventInfo* info = eventInfo(event);
    if (!info) return std::nullopt;
    const int64_t today = OpenServerActModel::getServerOpenDays();
    std::optional<int64_t> least;
    // The days come from the level type's rows for the suit event too, although no list is stored
    // under that type.
    for (const auto& row : getChongZhiConfigData(info->levelType)) {
        // First and last day both belong to the row.
        if (row.startday() > today || today > row.endday()) continue;
        // Today counts as a day left: a row ending on day 7 gives 3 on day 5 and 1 on day 7, so a
        // running row never gives 0.
        const int64_t left = row.endday() - today + 1;
        // With several rows running, the one that ends first decides.
        if (!least || left < *least) least = left;
    }
    return least;
}
