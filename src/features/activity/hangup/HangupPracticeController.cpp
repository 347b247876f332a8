/*
 * Keeps the latest offline report in offline_ and passes its time on to the panel. The panel reads
 * the same record while it is being built, so a report that comes before it opens is still shown.
 */
#include "features/activity/hangup/HangupPracticeController.h"

#include "features/activity/hangup/HangupPracticePanel.h"
#include "proto/lixianguaji.pb.h"
#include "proto/lixianguaji.send.h"

FEATURE_ENTRY(HangupPracticeController)

namespace {

constexpr int OFFLINE_EXPERIENCE = 1;

}  // namespace

void HangupPracticeController::init() {
    panel_.define();
    listen<EventType::OPEN_CLOSE_HANGUPPRACTICE_VIEW>([] { ::openPanel(EventType::OPEN_CLOSE_GUAJI_PRACTICE_VIEW); });
    onMessage(&HangupPracticeController::lixianguaji_infoHandler);
    onMessage(&HangupPracticeController::lixianguaji_fetchHandler);
}

void HangupPracticeController::lixianguaji_infoHandler(const moxproto::m_lixianguaji_info_toc& info) {
    offline_ = {info.time(), info.giftnum()};
    showOffline();
}

// Empties the record without looking at the reply, so a refused claim must not reach this handler.
void HangupPracticeController::lixianguaji_fetchHandler(const moxproto::m_lixianguaji_fetch_toc&) {
    offline_ = {};
    showOffline();
}

void HangupPracticeController::fetchHandler() {
    send::m_lixianguaji_fetch_tos(OFFLINE_EXPERIENCE);
}

void HangupPracticeController::showOffline() {
    // With the panel closed there is nothing to update, and the record alone is kept.
    if (auto* panel = panel_.get()) panel->updateOfflineView(offline_.time);
}
