#include "features/recharge/cornucopia/CornucopiaController.h"

#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/recharge/cornucopia/CornucopiaModel.h"
#include "features/recharge/cornucopia/CornucopiaView.h"
#include "proto/pot.send.h"

FEATURE_ENTRY(CornucopiaController)

namespace {

constexpr const char* ICON_KEY = "comucopia";

CornucopiaModel& model() {
    return CornucopiaModel::getInstance();
}

}  // namespace

void CornucopiaController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_COMUCOPIA_VIEW, "allPlist/cornucopia.plist");
    onMessage<moxproto::m_pot_info_toc>([](const auto& reply) { model().setInfo(reply); });
    onMessage<moxproto::m_pot_buy_toc>([](const auto& reply) { model().setBuyState(reply.id()); });
    onMessage<moxproto::m_pot_fetch_toc>([](const auto& reply) { model().setFetchState(reply.id(), reply.day()); });
    ActivityIcons::add(ICON_KEY,
                       {.redDot = [] { return model().isNotice(); }, .endTime = [] { return model().getLeftTime(); }});
    model().comucopia_update.connect(*this, [] { ActivityIcons::refresh({ICON_KEY}); });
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
