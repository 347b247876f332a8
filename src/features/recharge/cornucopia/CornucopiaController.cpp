/*
 * Connects the cornucopia's server replies to CornucopiaModel and the model to the main-screen
 * icon. Each reply is written into the model, whose comucopia_update signal then refreshes the
 * icon. The static requests just send a message, so nothing shown changes until the reply comes
 * back.
 */
#include "features/recharge/cornucopia/CornucopiaController.h"

#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/recharge/cornucopia/CornucopiaModel.h"
#include "features/recharge/cornucopia/CornucopiaView.h"
#include "proto/pot.send.h"

FEATURE_ENTRY(CornucopiaController)

namespace {

constexpr const char* CORNUCOPIA_CONTROLLER_ICON_KEY = "comucopia";

CornucopiaModel& cornucopiaControllerModel() {
    return CornucopiaModel::getInstance();
}

}  // namespace

void CornucopiaController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_COMUCOPIA_VIEW, "allPlist/cornucopia.plist");
    onMessage<moxproto::m_pot_info_toc>([](const auto& reply) { cornucopiaControllerModel().setInfo(reply); });
    // The reply names just the pot, so the model works out the new day status itself.
    onMessage<moxproto::m_pot_buy_toc>([](const auto& reply) { cornucopiaControllerModel().setBuyState(reply.id()); });
    onMessage<moxproto::m_pot_fetch_toc>(
        [](const auto& reply) { cornucopiaControllerModel().setFetchState(reply.id(), reply.day()); });
    // Both callbacks read the model when called, so a refresh picks up its current state; it must
    // use this same key.
    ActivityIcons::add(CORNUCOPIA_CONTROLLER_ICON_KEY,
                       {.redDot = [] { return cornucopiaControllerModel().isNotice(); },
                        .endTime = [] { return cornucopiaControllerModel().getLeftTime(); }});
    cornucopiaControllerModel().comucopia_update.connect(
        *this, [] { ActivityIcons::refresh({CORNUCOPIA_CONTROLLER_ICON_KEY}); });
}

void CornucopiaController::requestInfo() {
    send::m_pot_info_tos();
}

void CornucopiaController::requestBuy(int64_t id) {
    send::m_pot_buy_tos(id);
}

void CornucopiaController::requestFetch(int64_t id, int64_t day) {
    send::m_pot_fetch_tos(id, day);
}
