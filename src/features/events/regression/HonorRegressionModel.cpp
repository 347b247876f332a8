/*
 * Keeps the row states of each sub-activity and works out the badges from them. States are changed
 * before the signals go out, so that listeners read the new values.
 */
#include "features/events/regression/HonorRegressionModel.h"

#include <algorithm>

namespace {

bool hasClaims(int64_t kind) {
    return kind == HonorRegressionModel::SEVEN_DAY || kind == HonorRegressionModel::FIRST_PAY ||
           kind == HonorRegressionModel::TOTAL_PAY;
}

}  // namespace

void HonorRegressionModel::setActs(const moxproto::m_regression_info_toc& reply) {
    acts_.assign(reply.list().begin(), reply.list().end());
    // Stable, so acts with an equal `sort_id` keep the server's order.
    std::ranges::stable_sort(acts_, {}, &moxproto::p_regression_act::sort_id);
    acts_change.emit();
}

void HonorRegressionModel::setInfo(int64_t kind, const RegressionInfo& info) {
    if (hasClaims(kind)) {
        auto& states = states_[kind];
        // The reply replaces the whole set: a row it no longer names must not go on lighting the
        // badge.
        states.clear();
        for (const auto& row : info.rows) states[row.type()] = row.state();
        notice_change.emit();
    }
    info_change.emit(kind, info);
}

void HonorRegressionModel::setState(int64_t kind, int64_t type) {
    if (hasClaims(kind)) {
        auto& states = states_[kind];
        // Uses `find`, because `[]` would add a missing row.
        if (const auto found = states.find(type); found != states.end()) found->second = CLAIMED;
    }
    claimed.emit(kind, type);
    notice_change.emit();
}

bool HonorRegressionModel::getNoticeByType(int64_t kind) const {
    const auto found = states_.find(kind);
    // A kind whose rows have not come yet has no notice.
    return found != states_.end() &&
           std::ranges::any_of(found->second, [](const auto& entry) { return entry.second == CLAIMABLE; });
}

bool HonorRegressionModel::isNotice() const {
    return std::ranges::any_of(states_, [this](const auto& entry) { return getNoticeByType(entry.first); });
}
