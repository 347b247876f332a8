#include "features/events/iceSnow/BxActController.h"

#include "features/events/iceSnow/BxActModel.h"
#include "features/events/iceSnow/BxActPanel.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "proto/bingxue.pb.h"

FEATURE_ENTRY(BxActController)

namespace {

constexpr const char* ICON_KEY = "bxactivity";

BxActModel& model() {
    return BxActModel::getInstance();
}

}  // namespace

void BxActController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_BX_ACT_VIEW, "allPlist/bxact.plist");
    onMessage<moxproto::m_bingxue_all_info_toc>([](const auto& reply) { model().setActList(reply); });
    onMessage<moxproto::m_bingxue_red_point_toc>([](const auto& push) {
        model().setRetPointNotice(push);
        ActivityIcons::refresh({ICON_KEY});
    });
    onMessage<moxproto::m_bingxue_denglu_info_toc>([](const auto& reply) { model().setLoginInfo(reply); });
    onMessage<moxproto::m_bingxue_lianchong_info_toc>([](const auto& reply) { model().setPayInfo(reply); });
    onMessage<moxproto::m_bingxue_wabao_info_toc>([](const auto& reply) { model().setWabaoInfo(reply); });
    onMessage<moxproto::m_bingxue_kuafuwabao_info_toc>([](const auto& reply) { model().setCsWabaoInfo(reply); });
    onMessage<moxproto::m_bingxue_recharge_choose_info_toc>([](const auto& reply) { model().setLeiChongInfo(reply); });
    // A claim is answered by the next state of its activity; a refusal shows its code's text.
    onMessage<moxproto::m_bingxue_denglu_receive_toc>([] {});
    onMessage<moxproto::m_bingxue_lianchong_receive_toc>([] {});
    onMessage<moxproto::m_bingxue_wabao_receive_toc>([] {});
    onMessage<moxproto::m_bingxue_recharge_choose_fetch_toc>([] {});
    ActivityIcons::add(ICON_KEY, {.redDot = [] { return model().isNotice(); }});
}
