/*
 * Holds the latest recharge state in info_ and answers from it. Rows are sorted in place on
 * reading, so a claim only changes a status and the next read moves the row. The red-dot checks
 * scan the statuses and need no order.
 */
#include "features/recharge/grandRecharge/GrandTotalRechargeModel.h"

#include <algorithm>

#include "config/codes/ClaimStatus.h"

namespace {

/// Where a row stands: the row of all four days after every other, and the rest by status, then day.
std::tuple<bool, int, int64_t> orderOf(const moxproto::p_accpay_day& row) {
    // Tuples compare left to right and false sorts before true: a claimable day 2 gives {false,
    // its rank, 2}, ahead of any {true, ...}.
    return {row.day() == ACCPAY_ALL_DAYS, claimRank(row.status()), row.day()};
}

}  // namespace

const moxproto::m_accpay_info_toc& GrandTotalRechargeModel::getAccpayInfo() {
    for (auto& tier : *info_.mutable_accpay_list()) {
        auto& rows = *tier.mutable_day_list();
        std::ranges::stable_sort(rows, {}, orderOf);
    }
    return info_;
}

void GrandTotalRechargeModel::changeAccpayInfo(const moxproto::m_accpay_fetch_toc& reply) {
    auto& tiers = *info_.mutable_accpay_list();
    const auto tier = std::ranges::find(tiers, reply.accpay(), &moxproto::p_accpay::accpay);
    if (tier == tiers.end()) return;
    auto& rows = *tier->mutable_day_list();
    const auto row = std::ranges::find(rows, reply.day(), &moxproto::p_accpay_day::day);
    if (row != rows.end()) row->set_status(CLAIM_CLAIMED);
}

bool GrandTotalRechargeModel::isNoticeByIndex(int tier) const {
    // The list counts from 0, so tier 1 reads entry 0; tier 0 or one past the end has no dot.
    if (tier < 1 || tier > info_.accpay_list_size()) return false;
    const auto& rows = info_.accpay_list(tier - 1).day_list();
    return std::ranges::any_of(rows, [](const auto& row) { return row.status() == CLAIM_CLAIMABLE; });
}

bool GrandTotalRechargeModel::isNotice() const {
    for (int tier = 1; tier <= info_.accpay_list_size(); ++tier)
        if (isNoticeByIndex(tier)) return true;
    return false;
}
