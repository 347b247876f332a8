/*
 * Keeps the latest check-in record of each festival type and announces each arrival.
 */
#include "features/festival/nationalDay/NationalSigninModel.h"

#include "game/util/CelebrationRecords.h"
#include "runtime/events/Dispatcher.h"

void NationalSigninModel::initActivitydData(const moxproto::m_festival_checkin_info_toc& record) {
    const auto& kept = records_[record.festival_type()] = record;
    // Sent after storing, because the panel's listener reads the record back through
    // getDataByType. The pointer is to the map's own copy.
    dispatchEvent<EventType::INIT_CELEBRATION_DATA>(std::vector<CelebrationRecord>{&kept});
}

const moxproto::m_festival_checkin_info_toc* NationalSigninModel::getDataByType(int festivalType) const {
    const auto found = records_.find(festivalType);
    return found == records_.end() ? nullptr : &found->second;
}
