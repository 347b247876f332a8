/*
 * Takes the server's hat messages: a pushed record goes into HatModel, whose signal makes the open
 * window redraw, and the reply to a cultivation request steers that window's automatic run. A
 * refusal is shown to the player as text. Replies leave the stored record alone, so new figures
 * appear with the next pushed record.
 */
#include "features/growth/hat/HatController.h"

#include "features/growth/RefusalText.h"
#include "features/growth/hat/HatModel.h"
#include "features/growth/hat/HatPanel.h"
#include "proto/hat.pb.h"
#include "ui/notices/Tips.h"

namespace {

void m_hat_info_toc(const moxproto::m_hat_info_toc& record) {
    HatModel::getInstance().setHatData(record);
}

void m_hat_upgrade_quick_toc(const moxproto::m_hat_upgrade_quick_toc& reply) {
    if (reply.err_code() != 0) growth::showRefusalText(reply.err_code(), reply.reason());
}

}  // namespace

FEATURE_ENTRY(HatController)

void HatController::init() {
    onMessage(m_hat_info_toc);
    onMessage(m_hat_upgrade_quick_toc, Refusal::Handled);
    onMessage(&HatController::m_hat_upgrade_toc, Refusal::Handled);
    panel_.opensOn(EventType::OPEN_CLOSE_HAT_VIEW, "allPlist/hat.plist");
}

// Any code but 0 is a refusal, a negative one too, and ends the automatic cultivation.
void HatController::m_hat_upgrade_toc(const moxproto::m_hat_upgrade_toc& reply) {
    HatPanel* panel = panel_.get();
    if (reply.err_code() != 0) {
        growth::showRefusalText(reply.err_code(), reply.reason());
        if (panel) panel->stopAuto();
        return;
    }
    // The window may be closed before the reply comes; the tip is shown all the same.
    if (panel) panel->canNextAuto();
    ui::showTip(HtmlUtil::format("培养进度+{}", reply.process()));
}
