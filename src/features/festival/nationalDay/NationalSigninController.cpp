/*
 * Carries the check-in between server and panel: an info record goes into the model, whose event
 * redraws the panel, and the static senders pass on what the panel asks for.
 */
#include "features/festival/nationalDay/NationalSigninController.h"

#include "features/festival/nationalDay/NationalSigninModel.h"
#include "features/festival/nationalDay/NationalSigninView.h"
#include "proto/festival.send.h"

FEATURE_ENTRY(NationalSigninController)

void NationalSigninController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_NATIONALSIGNIN_VIEW, "allPlist/nationalSignin.plist");
    onMessage<moxproto::m_festival_checkin_info_toc>([](const moxproto::m_festival_checkin_info_toc& record) {
        NationalSigninModel::getInstance().initActivitydData(record);
    });
    // The panel changes when the server sends the next state.
    onMessage<moxproto::m_festival_checkin_do_toc>([] {});
    // Registered with an empty handler, as a claim's result shows in the next record's
    // reward_list.
    onMessage<moxproto::m_festival_checkin_fetch_toc>([] {});
}

void NationalSigninController::m_festival_checkin_info_tos(int festivalType) {
    send::m_festival_checkin_info_tos(festivalType);
}

void NationalSigninController::m_festival_checkin_do_tos(int festivalType) {
    send::m_festival_checkin_do_tos(festivalType);
}

// The id is that of the target's table row, not the tab's position.
void NationalSigninController::m_festival_checkin_fetch_tos(int festivalType, int64_t id) {
    send::m_festival_checkin_fetch_tos(festivalType, id);
}
