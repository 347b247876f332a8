#include "features/activity/findBack/FindBackController.h"

#include <algorithm>

#include "features/activity/findBack/FindBackDialogs.h"
#include "features/activity/findBack/FindBackEvents.h"
#include "features/activity/findBack/FindBackModel.h"
#include "features/activity/findBack/FindBackView.h"
#include "features/welfare/WelfareHallPages.h"
#include "features/welfare/openServerGift/OpenServerGiftModel.h"
#include "proto/retrieve.pb.h"
#include "proto/retrieve.send.h"
#include "runtime/WorldEntry.h"

FEATURE_ENTRY(FindBackController)

namespace {

/// The welfare hall asks this long after entering the world.
constexpr double ASK_AFTER_ENTRY = 0.3;

FindBackModel& findBackControllerModel() {
    return FindBackModel::getInstance();
}

OpenServerGiftModel& counters() {
    return OpenServerGiftModel::getInstance();
}

void m_retrieve_info_toc(const moxproto::m_retrieve_info_toc& reply) {
    const int64_t total = findBackControllerModel().initData(reply);
    dispatchEvent<EventType::UPDATE_FINDBACK_VIEW>();
    counters().setRewardNumByType(OpenServerGiftModel::FIND_BACK_RES, total);
}

void m_retrieve_reward_toc(const moxproto::m_retrieve_reward_toc& reply) {
    findBackControllerModel().updateData(reply);
    dispatchEvent<EventType::UPDATE_FINDBACK_VIEW>();
    // The count of retrievable times is never lowered below 0, whatever the reply says; a count that the list's
    // absurd numbers made negative is not lowered at all.
    const int64_t left = std::max<int64_t>(counters().getRewardNumByType(OpenServerGiftModel::FIND_BACK_RES), 0);
    counters().setRewardNumByType2(OpenServerGiftModel::FIND_BACK_RES, -std::clamp<int64_t>(reply.num(), 0, left));
}

/// The model and the count change only with the next info reply, which the server pushes.
void m_retrieve_all_toc(const moxproto::m_retrieve_all_toc&) {}

}  // namespace

void FindBackController::init() {
    onMessage(m_retrieve_info_toc);
    onMessage(m_retrieve_reward_toc);
    onMessage(m_retrieve_all_toc);
    tip_.opensOn(EventType::OPEN_CLOSE_FINDBACK_TIP_VIEW, {.atlases = {"allPlist/findBack.plist"}});
    buy_.opensOn(EventType::OPEN_CLOSE_FINDBACK_BUY_VIEW);
    WorldEntry::ask(*this, {.name = "m_retrieve_info_tos", .send = m_retrieve_info_tos, .delay = ASK_AFTER_ENTRY});
    WelfareHallPages::add(
        WelfareTab::FindBack, [] { return std::make_unique<FindBackView>(); }, FindBackView::picturesAhead);
}

void FindBackController::m_retrieve_info_tos() {
    send::m_retrieve_info_tos();
}

void FindBackController::m_retrieve_reward_tos(int week, int64_t type, int64_t id, RetrieveBuy buy, int64_t num) {
    send::m_retrieve_reward_tos(week, type, id, static_cast<int>(buy), num);
}

void FindBackController::m_retrieve_all_tos(int week, RetrieveBuy buy) {
    send::m_retrieve_all_tos(week, static_cast<int>(buy));
}
