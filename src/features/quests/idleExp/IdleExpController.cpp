/*
 * Turns the server's two idle experience replies into events, so that the panel listens to events
 * and needs no message handlers of its own.
 */
#include "features/quests/idleExp/IdleExpController.h"

#include "features/quests/idleExp/IdleExpEvents.h"
#include "features/quests/idleExp/NpcActivityExpGetView.h"
#include "proto/guaji.pb.h"
#include "ui/notices/CodeReason.h"

FEATURE_ENTRY(IdleExpController)

namespace {

void guaji_infoHandler(const moxproto::m_guaji_info_toc& reply) {
    dispatchEvent<EventType::GUAJI_INFO_GUAJIPARACTICE_VIE>({.time = reply.time(), .exp = reply.exp()});
}

void guaji_fetchHandler(const moxproto::m_guaji_fetch_toc& reply) {
    // Zero or less means that the claim was granted; a positive code is the reason for the
    // refusal, which is shown while no event is raised, so the panel keeps its numbers.
    if (reply.reason_code() <= 0) return dispatchEvent<EventType::FETCH_GUA_JI_GET_EXP_SUCCES>();
    ui::showCodeReason(reply.reason_code());
}

}  // namespace

void IdleExpController::init() {
    onMessage<moxproto::m_guaji_info_toc>(guaji_infoHandler);
    onMessage<moxproto::m_guaji_fetch_toc>(guaji_fetchHandler);
    panel_.opensOn(EventType::OPEN_CLOSE_GUAJI_PRACTICE_VIEW, "allPlist/npctalk.plist");
}
