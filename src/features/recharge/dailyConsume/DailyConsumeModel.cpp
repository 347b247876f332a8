/*
 * Keeps the day's spending, claims and gifts as the server reports them, and picks the configured
 * gifts of the current weekday. Changes to these raise an event, while the red dot has its own
 * signal.
 */
#include "features/recharge/dailyConsume/DailyConsumeModel.h"

#include <algorithm>

#include "config/derived/Recharge.h"
#include "features/recharge/dailyConsume/DailyConsumeEvents.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"

namespace {

constexpr int SUNDAY_FROM_SUNDAY = 1, SUNDAY = 7;

/// Monday 1 to Sunday 7, on the server's clock.
int64_t serverWeekday() {
    // The date counts weekdays from Sunday as 1, so Wednesday's 4 becomes 3 and Sunday's 1 becomes
    // 7.
    const int fromSunday = GameUtil::getServerDate(gameGlobal().serverTime).wday;
    return fromSunday == SUNDAY_FROM_SUNDAY ? SUNDAY : fromSunday - 1;
}

}  // namespace

void DailyConsumeModel::updateData(const moxproto::m_consume_activity_info_toc& reply) {
    fentchList_.assign(reply.fetched_list().begin(), reply.fetched_list().end());
    consume_ = reply.consume_gold();
    rewardsList_.assign(reply.rewards_list().begin(), reply.rewards_list().end());
    dispatchEvent<events::UPDATE_DAILYCONSUME_INFO>();
}

// The pointer leads into rewardsList_, so it must not be kept past the next updateData, which
// refills the list.
const moxproto::p_consume_activity_reward* DailyConsumeModel::findReward(int64_t id) const {
    const auto found = std::ranges::find(rewardsList_, id, &moxproto::p_consume_activity_reward::id);
    return found == rewardsList_.end() ? nullptr : &*found;
}

bool DailyConsumeModel::isFetched(int64_t id) const {
    return std::ranges::count(fentchList_, id) > 0;
}

void DailyConsumeModel::setNotice(bool shown) {
    notice_ = shown;
    dailyconsume.emit();
}

// Adds one claim without waiting for a full reply; the red dot stays as it was.
void DailyConsumeModel::updateFetchList(int64_t id) {
    fentchList_.push_back(id);
    dispatchEvent<events::UPDATE_DAILYCONSUME_INFO>();
}

std::vector<gameconfig::consume_activityRow> DailyConsumeModel::getCurrentConfig() {
    std::vector<gameconfig::consume_activityRow> rows;
    // A weekday without configured gifts gives an empty list.
    if (const auto* day = gameconfig::consume_activityByWeek().find(serverWeekday()))
        for (const auto& [id, row] : *day) rows.push_back(row);
    return rows;
}
