/*
 * Joins the gift-code page to the server: the page's request event goes out as a message, and the
 * reply comes back as a tip. The same page is reached as a tab of the welfare hall and as a panel
 * with an open event of its own.
 */
#include "features/welfare/actCode/ActCodeController.h"

#include "features/welfare/WelfareHallPages.h"
#include "features/welfare/actCode/ActCodeEvents.h"
#include "features/welfare/actCode/ActCodeView.h"
#include "proto/welfare_activate_code.pb.h"
#include "proto/welfare_activate_code.send.h"

FEATURE_ENTRY(ActCodeController)

namespace {

/// Its arrival means that the code was taken; a refusal shows its reason by itself.
void m_welfare_activate_code_toc(const moxproto::m_welfare_activate_code_toc&) {
    ui::showTip("成功领取激活码礼包奖励");
}

}  // namespace

void ActCodeController::init() {
    listen<EventType::REQUEST_WELFARE_ACTIVATE_VODE>(&ActCodeController::requestWelfareActivateCodeHandler);
    onMessage(m_welfare_activate_code_toc);
    panel_.opensOn(EventType::OPEN_CLOSE_ACTCODE_VIEW, "allPlist/actCode.plist");
    // Each call makes a new page, apart from the one that `panel_` opens.
    WelfareHallPages::add(WelfareTab::GiftCode, [] { return std::make_unique<ActCodeView>(); });
}

void ActCodeController::requestWelfareActivateCodeHandler(const ActivationCode& request) {
    send::m_welfare_activate_code_tos(request.code);
}
