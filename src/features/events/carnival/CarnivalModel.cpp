/*
 * Holds the carnival's state as the server last gave it and tells listeners of changes through
 * signals. Full replies replace the stored data, while claims and purchases patch the stored rows
 * until the next full reply. Signals go out after the change, so a listener that reads the model
 * gets the new values.
 */
#include "features/events/carnival/CarnivalModel.h"

#include "config/ActIconConstant.h"
#include "features/mainScreen/MainUIModel.h"

namespace {

constexpr int64_t CARNIVAL_MODEL_CLAIMED = 2;

// Serves both the total and the daily rows; an id that matches no row changes nothing.
template <class Rows>
void markClaimed(Rows& rows, int64_t id) {
    for (auto& row : rows)
        if (row.id() == id) row.set_state(CARNIVAL_MODEL_CLAIMED);
}

}  // namespace

bool CarnivalModel::isInState() {
    return MainUIModel::getInstance().isIconOn(ActIconConstant::CARNIVAL_ICON);
}

void CarnivalModel::setOpenActList(const moxproto::m_wonderful_activity_info_toc& reply) {
    act_list_.clear();
    // Closed activities are left out, so looking one up gives null. Of two open ones with the same
    // type, the later stays.
    for (const auto& act : reply.list())
        if (act.is_open()) act_list_[act.type()] = act;
    act_list_change.emit();
}

// The pointer leads into act_list_ and is no longer valid after the next setOpenActList(), so look
// it up again rather than keep it.
const moxproto::p_wonderful_act* CarnivalModel::getOpenActInfoByType(int64_t type) const {
    const auto found = act_list_.find(type);
    return found == act_list_.end() ? nullptr : &found->second;
}

void CarnivalModel::setDoubleRechargeInfo(const moxproto::m_wonderful_double_info_toc& reply) {
    double_recharge_info_.clear();
    // A tier used 1 time out of 3 maps to true, 3 out of 3 to false.
    for (const auto& tier : reply.list()) double_recharge_info_[tier.pay()] = tier.num() != tier.use_num();
    double_recharge_info_change.emit();
}

void CarnivalModel::clearDoubleRechargeInfo() {
    if (double_recharge_info_.empty()) return;
    double_recharge_info_.clear();
    double_recharge_info_change.emit();
}

void CarnivalModel::setTotalRechargeInfo(const moxproto::m_wonderful_recharge_info_toc& reply) {
    total_recharge_info_ = reply;
    total_recharge_info_change.emit();
}

void CarnivalModel::updateTotalRechargeInfo(int64_t id) {
    markClaimed(*total_recharge_info_.mutable_list(), id);
    total_recharge_info_change.emit();
}

void CarnivalModel::setDailyRechargeInfo(const moxproto::m_wonderful_consume_info_toc& reply) {
    daily_recharge_info_ = reply;
    daily_recharge_info_change.emit();
}

void CarnivalModel::updateDailyRechargeInfo(int64_t id) {
    markClaimed(*daily_recharge_info_.mutable_list(), id);
    daily_recharge_info_change.emit();
}

void CarnivalModel::setLimitBuyInfo(const moxproto::m_wonderful_sell_info_toc& reply) {
    limit_buy_info_ = reply;
    limit_buy_info_change.emit();
}

void CarnivalModel::updateLimitBuyInfo(const moxproto::m_wonderful_sell_buy_toc& reply) {
    // Adds to the stored count: 1 bought and a reply of 2 give 3. Handling the same reply twice
    // would count it twice.
    for (auto& sale : *limit_buy_info_.mutable_list())
        if (sale.type_id() == reply.type_id()) sale.set_buy_num(sale.buy_num() + reply.num());
    limit_buy_info_change.emit();
}

void CarnivalModel::updateNInfo(const moxproto::m_wonderful_show_n_toc& push) {
    // Replaces the whole set: a type missing from the push loses its badge, and an empty push puts
    // the red dot out.
    N_info_ = {push.list().begin(), push.list().end()};
    n_info_change.emit();
}

void CarnivalModel::setDoubleList(const moxproto::m_hefu_double_pay_info_toc& reply) {
    doubleList_.clear();
    for (const auto& entry : reply.double_list()) doubleList_.insert(entry.key());
    // Shares the signal of the double recharges, so one listener hears of both sources.
    double_recharge_info_change.emit();
}

bool CarnivalModel::getDoubleList(int64_t key) const {
    return doubleList_.contains(key);
}
