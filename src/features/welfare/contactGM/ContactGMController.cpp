/*
 * Opens the report panel on its event and handles the two server replies: a kept report brings a
 * toast, and a cool-down goes into ContactGMModel, where the view reads it before sending.
 */
#include "features/welfare/contactGM/ContactGMController.h"

#include "features/welfare/contactGM/ContactGMModel.h"
#include "features/welfare/contactGM/ContactGMView.h"
#include "proto/collect_bug.pb.h"

FEATURE_ENTRY(ContactGMController)

void ContactGMController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_CONTACTGM_VIEW);
    // A report that was not kept says nothing.
    onMessage<moxproto::m_collect_bug_content_toc>(
        [](const moxproto::m_collect_bug_content_toc& reply) {
            if (reply.succ()) ui::showTip("发送成功!");
        },
        Refusal::Handled);
    onMessage<moxproto::m_collect_bug_cd_toc>(
        [](const moxproto::m_collect_bug_cd_toc& reply) { ContactGMModel::getInstance().setCD(reply.cd()); });
}
