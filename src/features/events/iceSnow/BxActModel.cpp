/*
 * Keeps the latest server replies and emits a signal after each store, so a listener that calls
 * the getters sees the new state. Per-activity records merge into maps by id, while the activity
 * list, the dots and the recharge choice are replaced whole.
 */
#include "features/events/iceSnow/BxActModel.h"

#include <algorithm>

#include "game/widgets/goods/ClaimList.h"

namespace {

template <class Records, class Map>
void storeById(const Records& records, Map& store) {
    // An id that comes again is overwritten in place and ids absent from the reply stay: after one
    // reply with id 8 and another with id 7, both are held.
    for (const auto& record : records) store[record.id()] = record;
}

}  // namespace

void BxActModel::setActList(const moxproto::m_bingxue_all_info_toc& reply) {
    act_list_.assign(reply.list().begin(), reply.list().end());
    act_list_change.emit();
}

std::vector<moxproto::p_bingxue_act> BxActModel::getActList() const {
    auto sorted = act_list_;
    // Sorts a copy; activities of equal `sort` keep the server's order.
    std::ranges::stable_sort(sorted, {}, &moxproto::p_bingxue_act::sort);
    return sorted;
}

void BxActModel::setLoginInfo(const moxproto::m_bingxue_denglu_info_toc& reply) {
    storeById(reply.list(), login_info_);
    act_login_info_change.emit();
}

void BxActModel::setPayInfo(const moxproto::m_bingxue_lianchong_info_toc& reply) {
    storeById(reply.list(), pay_info_);
    act_pay_info_change.emit();
}

void BxActModel::setWabaoInfo(const moxproto::m_bingxue_wabao_info_toc& reply) {
    storeById(reply.list(), wabao_info_);
    act_wabao_info_change.emit();
}

void BxActModel::setCsWabaoInfo(const moxproto::m_bingxue_kuafuwabao_info_toc& reply) {
    storeById(reply.list(), cs_wabao_info_);
    act_cs_wabao_info_change.emit();
}

void BxActModel::setLeiChongInfo(moxproto::m_bingxue_recharge_choose_info_toc reply) {
    std::vector<moxproto::p_bingxue_choose_tier> tiers(reply.list().begin(), reply.list().end());
    ui::sortClaims(
        tiers, [](const auto& tier) { return ClaimCodes{}(tier.state()); },
        &moxproto::p_bingxue_choose_tier::pay_limit);
    // Emptied before the sorted tiers are appended, or each tier would stand twice. The reply's
    // other fields stay as received.
    reply.clear_list();
    for (auto& tier : tiers) *reply.add_list() = std::move(tier);
    lei_chong_info_ = std::move(reply);
    act_leichong_info_change.emit();
}

void BxActModel::setRetPointNotice(const moxproto::m_bingxue_red_point_toc& push) {
    // An activity absent from the push counts as unlit, so an empty push puts out every dot.
    notice_tbl_.clear();
    for (const auto& entry : push.list()) notice_tbl_[entry.key()] = entry.val2();
    act_notice_info_change.emit();
    notifyChanged();
}

bool BxActModel::isNoticeAct(int64_t id) const {
    const auto found = notice_tbl_.find(id);
    return found != notice_tbl_.end() && found->second;
}

bool BxActModel::isNotice() const {
    return std::ranges::any_of(notice_tbl_, [](const auto& entry) { return entry.second; });
}
