#include "features/events/kbZhili/KbZhiliController.h"

#include "features/events/kbZhili/KbZhiliEvents.h"
#include "features/events/kbZhili/KbZhiliView.h"
#include "proto/rage.pb.h"
#include "runtime/events/Dispatcher.h"

FEATURE_ENTRY(KbZhiliController)

void KbZhiliController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_KUANGBAOZHILI_VIEW, "allPlist/kbzhili.plist");
    onMessage<moxproto::m_rage_info_toc>([](const moxproto::m_rage_info_toc& reply) {
        dispatchEvent<EventType::UPDATE_KUANGBAOZHILI_VIEW>({reply.level()});
    });
    // The window changes with the next state; a refusal shows its code's text.
    onMessage<moxproto::m_rage_buy_toc>([] {});
    onMessage<moxproto::m_rage_logs_toc>([] {});
}
