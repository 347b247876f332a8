/*
 * Keeps the last record of the money tree and derives the cool-down's end and the free shakes from
 * it.
 */
#include "features/welfare/moneyTree/CaishenModel.h"

#include "runtime/state/GameGlobal.h"

void CaishenModel::setData(const moxproto::m_caishen_info_toc& record) {
    cdEnd = record.cd() > 0 ? gameGlobal().serverTime + record.cd() : 0;
    hasData = true;
    // Set after cdEnd and hasData, since the panel's watcher of m_data reads cdEnd.
    m_data.set(record);
}

int64_t CaishenModel::leftTimes() const {
    return static_cast<int64_t>(m_data->max_times()) - m_data->used_times();
}

int64_t CaishenModel::isNotice() const {
    if (m_data->cd() > 0 || leftTimes() <= 0) return 0;
    return leftTimes();
}
