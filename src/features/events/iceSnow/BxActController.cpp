/*
 * Connects the event's server messages to the model and its panel to the event type that opens it.
 * Info replies go straight to a setter of BxActModel, which stores them and emits a signal; the
 * claim replies change nothing here. The red-point push also refreshes the main-screen icon, whose
 * dot is computed from the model.
 */
#include "features/events/iceSnow/BxActController.h"

#include "features/events/iceSnow/BxActModel.h"
#include "features/events/iceSnow/BxActPanel.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "proto/bingxue.pb.h"

FEATURE_ENTRY(BxActController)

namespace {

constexpr const char* BX_ACT_CONTROLLER_ICON_KEY = "bxactivity";

BxActModel& bxActControllerModel() {
    return BxActModel::getInstance();
}

}  // namespace

void BxActController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_BX_ACT_VIEW, "allPlist/bxact.plist");
    onMessage<moxproto::m_bingxue_all_info_toc>(&BxActModel::setActList);
    onMessage<moxproto::m_bingxue_red_point_toc>([](const auto& push) {
        // The model takes the push before the refresh, as the icon's redDot callback reads
        // isNotice() from it. Refreshing first would show the dot of the push before.
        bxActControllerModel().setRetPointNotice(push);
        ActivityIcons::refresh({BX_ACT_CONTROLLER_ICON_KEY});
    });
    onMessage<moxproto::m_bingxue_denglu_info_toc>(&BxActModel::setLoginInfo);
    onMessage<moxproto::m_bingxue_lianchong_info_toc>(&BxActModel::setPayInfo);
    onMessage<moxproto::m_bingxue_wabao_info_toc>(&BxActModel::setWabaoInfo);
    onMessage<moxproto::m_bingxue_kuafuwabao_info_toc>(&BxActModel::setCsWabaoInfo);
    onMessage<moxproto::m_bingxue_recharge_choose_info_toc>(&BxActModel::setLeiChongInfo);
    // A claim is answered by the next state of its activity; a refusal shows its code's text.
    onMessage<moxproto::m_bingxue_denglu_receive_toc>([] {});
    onMessage<moxproto::m_bingxue_lianchong_receive_toc>([] {});
    onMessage<moxproto::m_bingxue_wabao_receive_toc>([] {});
    onMessage<moxproto::m_bingxue_recharge_choose_fetch_toc>([] {});
    ActivityIcons::add(BX_ACT_CONTROLLER_ICON_KEY, {.redDot = [] { return bxActControllerModel().isNotice(); }});
}
