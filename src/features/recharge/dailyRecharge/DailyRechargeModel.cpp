/*
 * Keeps the last server replies for the four recharge records and answers questions about them.
 * Each update stores its data, sorts it where a panel lists it, and emits a signal last, so that
 * listeners read the finished state. The claim replies for single payments and today's gifts mark
 * the stored entry without asking the server again.
 */
#include "features/recharge/dailyRecharge/DailyRechargeModel.h"

#include <algorithm>

#include "features/mainScreen/MainUIEvents.h"
#include "runtime/events/Dispatcher.h"

namespace {

// Sorts by claim rank first and by amount within a rank; rows equal in both keep their order.
// Unmet 98, claimed 6 and claimable 30 become 30, 98, 6. The accessors are called through
// std::invoke, so member function pointers can be passed.
template <class Rows, class Amount>
void sortRows(Rows& rows, auto stateOf, Amount amountOf) {
    std::ranges::stable_sort(rows, {}, [&](const auto& row) {
        return std::pair(claimRank(std::invoke(stateOf, row)), static_cast<int64_t>(std::invoke(amountOf, row)));
    });
}

}  // namespace

void DailyRechargeModel::updateDailyRechargeData(const moxproto::m_activity_recharge_info_toc& reply) {
    dailyRechargeData_ = reply;
    daily_rechargedata_update.emit();
}

// The pointer leads to the stored reply itself, so the next update changes what it shows.
const moxproto::m_activity_recharge_info_toc* DailyRechargeModel::getDailyRechargeData() const {
    return dailyRechargeData_ ? &*dailyRechargeData_ : nullptr;
}

int64_t DailyRechargeModel::getTotalSumPayMoney() const {
    return dailyRechargeData_ ? dailyRechargeData_->daily_pay() : 0;
}

bool DailyRechargeModel::hasActivityRechargeToClaim() const {
    if (!dailyRechargeData_) return false;
    const auto& ids = dailyRechargeData_->ids();
    const auto& states = dailyRechargeData_->status();
    // Ids and states are parallel lists. An id without a state counts as not claimed, and so does
    // a reward not yet reached: ids 7 and 8 with states 2 and 1 give true because of 8.
    for (int n = 0; n < ids.size(); ++n)
        if (n >= states.size() || states.Get(n) != CLAIM_CLAIMED) return true;
    return false;
}

void DailyRechargeModel::updateData(int64_t rechargeGold, std::vector<moxproto::p_recharge_fangsong_entry> list) {
    fangsongGold_ = rechargeGold;
    // The list is replaced whole, so a reply without entries empties it and puts out its notice.
    fangsong_ = std::move(list);
    sortRows(fangsong_, &moxproto::p_recharge_fangsong_entry::state, &moxproto::p_recharge_fangsong_entry::need_gold);
    recharge_fangsong_update.emit();
}

bool DailyRechargeModel::isNotice_fangsong() const {
    return std::ranges::any_of(fangsong_, [](const auto& entry) { return entry.state() == CLAIM_CLAIMABLE; });
}

void DailyRechargeModel::setSingleData(moxproto::m_single_pay_info_toc reply) {
    singleInfo_ = std::move(reply);
    sortRows(*singleInfo_.mutable_list(), &moxproto::p_single_pay_entry::status, &moxproto::p_single_pay_entry::money);
    single_payinfo_change.emit();
}

void DailyRechargeModel::updateSingleData(int64_t id) {
    // An unknown id marks nothing, yet the signal and the icon event below still go out.
    for (auto& entry : *singleInfo_.mutable_list())
        if (entry.id() == id) entry.set_status(CLAIM_CLAIMED);
    // The panel lists them in this order, and a claimed gift goes down among the claimed.
    sortRows(*singleInfo_.mutable_list(), &moxproto::p_single_pay_entry::status, &moxproto::p_single_pay_entry::money);
    single_payinfo_change.emit();
    dispatchEvent<EventType::REQUEST_MODIFY_MAINUI_ICON>({.floor = 3, .key = "singlepay"});
}

bool DailyRechargeModel::isNotice2() const {
    return std::ranges::any_of(singleInfo_.list(), [](const auto& entry) { return entry.status() == CLAIM_CLAIMABLE; });
}

std::string DailyRechargeModel::getTitle() const {
    return singleInfo_.title().empty() ? "1" : singleInfo_.title();
}

void DailyRechargeModel::updateNewDailyData(moxproto::m_today_recharge_act_info_toc reply) {
    newDailyData_ = std::move(reply);
    daily_rechargedata_new_update.emit();
}

// The gift keeps its place in the list, which is not sorted here. The signal is emitted even when
// no gift matches or no reply has come.
void DailyRechargeModel::updateNewDailyDataStatus(int64_t payNum) {
    if (newDailyData_) {
        auto& gifts = *newDailyData_->mutable_today_recharge();
        const auto gift = std::ranges::find(gifts, payNum, &moxproto::p_today_recharge_gift::pay_num);
        if (gift != gifts.end()) gift->set_state(CLAIM_CLAIMED);
    }
    daily_rechargedata_new_update.emit();
}

const moxproto::m_today_recharge_act_info_toc* DailyRechargeModel::getNewDailyeData() const {
    return newDailyData_ ? &*newDailyData_ : nullptr;
}

bool DailyRechargeModel::isNotice() const {
    return newDailyData_ && std::ranges::any_of(newDailyData_->today_recharge(),
                                                [](const auto& gift) { return gift.state() == CLAIM_CLAIMABLE; });
}

// Also true before the first reply, which keeps the controller from opening a panel with nothing
// to show.
bool DailyRechargeModel::isAllClaimed() const {
    return !newDailyData_ || std::ranges::all_of(newDailyData_->today_recharge(),
                                                 [](const auto& gift) { return gift.state() == CLAIM_CLAIMED; });
}

std::optional<moxproto::p_today_recharge_gift> DailyRechargeModel::checkSelect() const {
    if (!newDailyData_) return std::nullopt;
    const auto& gifts = newDailyData_->today_recharge();
    // The whole list is searched for a claimable gift before any unmet one is considered: states
    // 2, 0, 1 select the third gift. Nothing is returned before the first reply or when neither
    // state occurs.
    for (int32_t state : {CLAIM_CLAIMABLE, CLAIM_UNMET}) {
        const auto gift = std::ranges::find(gifts, state, &moxproto::p_today_recharge_gift::state);
        if (gift != gifts.end()) return *gift;
    }
    return std::nullopt;
}
