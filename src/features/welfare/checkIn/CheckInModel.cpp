#include "features/welfare/checkIn/CheckInModel.h"

#include "tables/checkinVO.h"

std::optional<int64_t> CheckInModel::getNextRewardId(const MonthCheckIns& data) {
    if (!data.reward_id) return std::nullopt;
    const auto reached = static_cast<int64_t>(data.checks.size());
    std::optional<int64_t> next;
    for (const auto row : gameconfig::checkinVO()) {
        if (row.id() <= *data.reward_id || row.id() > reached) continue;
        if (!next || row.id() < *next) next = row.id();
    }
    return next;
}
