/*
 * Stores the sub-activities' time windows and tests them against the server's clock.
 */
#include "features/festival/newYear/NewYearActivityModel.h"

#include "runtime/state/GameGlobal.h"

void NewYearActivityModel::updateNewYearActivityTime(const moxproto::m_yuan_dan_open_time_toc& reply) {
    // Worked out from this list alone, while times_ keeps older records: a list with just an
    // expired type 1 clears the flag even if a stored type 5 still runs.
    opened_ = false;
    for (const auto& record : reply.list()) {
        times_[record.type()] = record;
        if (isRunning(record)) opened_ = true;
    }
    timesChanged.emit();
}

const moxproto::p_yuan_dan_time* NewYearActivityModel::getNewYearActivityTimeByType(int64_t type) const {
    const auto found = times_.find(type);
    return found == times_.end() ? nullptr : &found->second;
}

bool NewYearActivityModel::isRunning(const moxproto::p_yuan_dan_time& record) {
    const int64_t now = gameGlobal().serverTime;
    return record.start_time() < now && now < record.end_time();
}

bool NewYearActivityModel::isNewYearRecharWelfareOpened() const {
    const auto* record = getNewYearActivityTimeByType(RECHARGE_WELFARE);
    return record && isRunning(*record);
}
