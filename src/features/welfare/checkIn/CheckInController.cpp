/*
 * Passes the pages' sign-in events on to the server and spreads its replies. A request changes
 * nothing by itself: the hall's counter, the month calendar and the kept cycle state move when a
 * reply arrives. Both replies take the same path, first `setCounter`, then `report`.
 */
#include "features/welfare/checkIn/CheckInController.h"

#include "features/welfare/WelfareEvents.h"
#include "features/welfare/WelfareHallPages.h"
#include "features/welfare/checkIn/CheckInModel.h"
#include "features/welfare/checkIn/CheckInView.h"
#include "features/welfare/checkIn/Check_inView.h"
#include "features/welfare/openServerGift/OpenServerGiftModel.h"
#include "proto/sign_in.pb.h"
#include "proto/sign_in.send.h"
#include "runtime/Helper.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"

FEATURE_ENTRY(CheckInController)

namespace {

/// Today waits to be signed, or it does not; a signed day is marked in the month calendar.
void setCounter(bool todaySigned) {
    OpenServerGiftModel::getInstance().setRewardNumByType(OpenServerGiftModel::EVERY_DAY_SIGIN, todaySigned ? 0 : 1);
    // Runs for each reply that has today signed; `signedOn` ignores a day it already has, so
    // repeated replies do no harm.
    if (todaySigned) CheckInModel::getInstance().signedOn(GameUtil::getServerDate(gameGlobal().serverTime).day);
}

/// Kept for the hall's page to open on, and told to the pages that are open.
void report(const SignInState& state) {
    // Kept before the event goes out, so that a listener reading the model finds the same state as
    // in the event.
    CheckInModel::getInstance().cycle = state;
    dispatchEvent<EventType::UPDATE_CHECKIN_VIEW>(state);
}

}  // namespace

void CheckInController::init() {
    listen<EventType::REQUEST_CHECKIN_QUERY>(&CheckInController::m_sign_in_info_tos);
    listen<EventType::REQUEST_CHECKIN_REQWRD>(&CheckInController::m_sign_in_op_tos);
    onMessage(&CheckInController::m_sign_in_info_toc);
    onMessage(&CheckInController::m_sign_in_op_toc);
    // `Check_inView` is the hall's tab, while the similarly named `CheckInView` is the month
    // calendar opened below.
    WelfareHallPages::add(
        WelfareTab::CheckIn, [] { return std::make_unique<Check_inView>(); }, Check_inView::picturesAhead);
    calendar_.opensOn(EventType::OPEN_CLOSE_CHECKIN_VIEW, "allPlist/checkIn.plist");
}

void CheckInController::m_sign_in_info_tos() {
    send::m_sign_in_info_tos();
}

void CheckInController::m_sign_in_op_tos() {
    send::m_sign_in_op_tos();
}

void CheckInController::m_sign_in_info_toc(const moxproto::m_sign_in_info_toc& reply) {
    setCounter(reply.today_flag());
    report({reply.days(), reply.today_flag()});
}

void CheckInController::m_sign_in_op_toc(const moxproto::m_sign_in_op_toc& reply) {
    // A refusal leaves the counter, the calendar and the kept state as they were, so the player
    // can try again.
    if (!Helper::errorHandler(reply)) return;
    setCounter(true);
    // This reply brings the new number of days; that today is signed follows from its success.
    report({reply.days(), true});
}
