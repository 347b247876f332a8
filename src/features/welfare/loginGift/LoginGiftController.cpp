#include "features/welfare/loginGift/LoginGiftController.h"

#include "features/welfare/loginGift/LoginGiftEvents.h"
#include "features/welfare/loginGift/LoginGiftPanel.h"
#include "proto/level_reward.pb.h"
#include "proto/level_reward.send.h"
#include "runtime/screen/PanelManager.h"
#include "ui/notices/CodeReason.h"

FEATURE_ENTRY(LoginGiftController)

namespace {

/// A refusal shows the design's text of its code, if it has one; the server's reason is not shown. A success clears
/// the panel stack, with whatever opened while the gift was shown.
void m_level_reward_fetch_toc(const moxproto::m_level_reward_fetch_toc& reply) {
    if (reply.err_code() > 0) return (void)ui::showCodeReason(reply.err_code());
    PanelManager::clearView();
}

}  // namespace

void LoginGiftController::init() {
    onMessage(&LoginGiftController::m_level_reward_info_toc);
    onMessage(m_level_reward_fetch_toc, Refusal::Handled);
    panel_.opensOn(EventType::OPEN_CLOSE_LOGINGIFT_VIEW, "allPlist/logingift.plist");
}

void LoginGiftController::m_level_reward_info_tos() {
    send::m_level_reward_info_tos();
}

void LoginGiftController::m_level_reward_info_toc(const moxproto::m_level_reward_info_toc& offer) {
    if (offer.state() != 1 || panel_.isOpen()) return;
    openPanel<events::OPEN_CLOSE_LOGINGIFT_VIEW>({offer.level(), offer.data()});
}
