/*
 * Connects the phone verification's messages with its model, its panel and its activity icon.
 * `init` registers the panel, the reply handlers and the icon, and has the state asked for on
 * entering the world. Replies go into the model first, where it keeps something of them, and then
 * to the panel if there is one. The static senders only pass their arguments on, so checks on the
 * input belong to their callers.
 */
#include "features/welfare/collectInfo/CollectInfoController.h"

#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/welfare/collectInfo/CollectInfoModel.h"
#include "features/welfare/collectInfo/CollectInfoView.h"
#include "proto/kefu.pb.h"
#include "proto/kefu.send.h"
#include "runtime/Helper.h"
#include "runtime/WorldEntry.h"
#include "ui/notices/Tips.h"

FEATURE_ENTRY(CollectInfoController)

namespace {

/// The kinds of submission of `m_kefu_award_tos`.
enum AwardType { QQ_NUMBER = 1, PHONE = 2 };

CollectInfoModel& collectInfoControllerModel() {
    return CollectInfoModel::getInstance();
}

}  // namespace

void CollectInfoController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_COLLECTION_INFO_VIEW, "allPlist/collectInfo.plist");
    WorldEntry::ask(*this, {.name = "m_kefu_info_tos", .send = m_kefu_info_tos, .delay = 1});
    onMessage(&CollectInfoController::m_kefu_info_toc);
    onMessage(&CollectInfoController::m_kefu_get_code_toc);
    onMessage(&CollectInfoController::m_kefu_award_toc, Refusal::Handled);
    // The gate reads the model whenever it is evaluated, so a change of status shows only after a
    // refresh of the icon.
    ActivityIcons::add(CollectInfoModel::ICON_KEY,
                       {.gate = [] { return collectInfoControllerModel().getOpenStatus() == 1; }});
}

void CollectInfoController::m_kefu_info_tos() {
    send::m_kefu_info_tos();
}

void CollectInfoController::m_kefu_get_code_tos(const std::string& phone) {
    send::m_kefu_get_code_tos(phone);
}

void CollectInfoController::m_kefu_award_tos(int type, const std::string& qq, const std::string& phone,
                                             const std::string& code) {
    send::m_kefu_award_tos(type, qq, phone, code);
}

void CollectInfoController::m_kefu_info_toc(const moxproto::m_kefu_info_toc& reply) {
    // The model comes before the refresh, because the icon's gate reads the status that is set
    // here.
    collectInfoControllerModel().setOpenStatus(reply);
    ActivityIcons::refresh({CollectInfoModel::ICON_KEY});
    if (auto* view = panel_.get()) view->updateView(reply);
}

void CollectInfoController::m_kefu_get_code_toc(const moxproto::m_kefu_get_code_toc& reply) {
    // Kept in the model even with no panel open, so that the next opening can resume the
    // countdown.
    collectInfoControllerModel().setEndCodeTime(reply.time());
    if (auto* view = panel_.get()) view->updateCodeView();
}

void CollectInfoController::m_kefu_award_toc(const moxproto::m_kefu_award_toc& reply) {
    if (reply.type() == QQ_NUMBER) {
        ui::showTip("提交成功！");
    } else if (reply.type() == PHONE && !Helper::errorHandler(reply.err_code())) {
        // Success waits for the server's push of the bound number, which turns the panel to its verified state.
        if (auto* view = panel_.get()) view->resetEditBox();
    }
}
