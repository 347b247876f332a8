/*
 * Records signed days without repeats and finds the next cumulative reward within reach.
 */
#include "features/welfare/checkIn/CheckInModel.h"

#include <algorithm>

#include "tables/checkinVO.h"

void CheckInModel::signedOn(int64_t dayOfMonth) {
    if (std::ranges::count(data->checks, dayOfMonth) > 0) return;
    MonthCheckIns month = *data;
    month.checks.push_back(dayOfMonth);
    data.set(std::move(month));
}

std::optional<int64_t> CheckInModel::getNextRewardId(const MonthCheckIns& data) {
    if (!data.reward_id) return std::nullopt;
    const auto reached = static_cast<int64_t>(data.checks.size());
    std::optional<int64_t> next;
    // With reward 2 claimed, six sign-ins reach row 5 and four reach none. The smallest match is
    // kept, so the table's order does not matter.
    for (const auto row : gameconfig::checkinVO()) {
        if (row.id() <= *data.reward_id || row.id() > reached) continue;
        if (!next || row.id() < *next) next = row.id();
    }
    return next;
}
