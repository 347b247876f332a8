/*
 * Wires the hegemon contests' network replies to the shared model, and the model's claim state to
 * the main-screen icon. Data runs one way: a reply handler stores the message in the model, the
 * model emits its signals, and the window and the icon read back from the model. Nothing is kept
 * here besides the panel opener.
 */
#include "features/recharge/hegemon/HegemonController.h"

#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/recharge/hegemon/HegemonModel.h"
#include "features/recharge/hegemon/HegemonPanel.h"
#include "proto/bazhu.send.h"
#include "runtime/WorldEntry.h"

FEATURE_ENTRY(HegemonController)

namespace {

constexpr const char* HEGEMON_CONTROLLER_ICON_KEY = "bazhujingzhu";

// Looked up on each call, so the handlers below need no captures.
HegemonModel& hegemonControllerModel() {
    return HegemonModel::getInstance();
}

}  // namespace

void HegemonController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_HEGEMON_VIEW, "allPlist/hegemon.plist");
    onMessage<moxproto::m_bazhu_act_info_toc>([](const auto& reply) { hegemonControllerModel().saveMenus(reply); });
    onMessage<moxproto::m_bazhu_guanming_info_toc>(
        [](const auto& reply) { hegemonControllerModel().setGuanmingInfo(reply); });
    onMessage<moxproto::m_bazhu_chongzhibipin_info_toc>(
        [](const auto& reply) { hegemonControllerModel().setBipingInfo(reply); });
    onMessage<moxproto::m_bazhu_lianchonghaoli_info_toc>(
        [](const auto& reply) { hegemonControllerModel().setLianchongInfo(reply); });
    // The rows change only with the next consecutive-recharge reply.
    onMessage<moxproto::m_bazhu_lianchonghaoli_fetch_toc>([] {});
    onMessage<moxproto::m_bazhu_zhuansheng_info_toc>(
        [](const auto& reply) { hegemonControllerModel().setZsInfo(reply); });
    onMessage<moxproto::m_bazhu_jinjiebipin_info_toc>(
        [](const auto& reply) { hegemonControllerModel().setJinjieInfo(reply); });
    onMessage<moxproto::m_bazhu_baoshibipin_info_toc>(
        [](const auto& reply) { hegemonControllerModel().setBaoshiInfo(reply); });
    // Only a consecutive-recharge reply changes the list behind the red dot. Without this request
    // the icon could not show a waiting reward until something else, such as the contest's own
    // page, asked for the rows.
    WorldEntry::ask(
        *this, {.name = "m_bazhu_lianchonghaoli_info_tos", .send = send::m_bazhu_lianchonghaoli_info_tos, .delay = 1});
    ActivityIcons::add(HEGEMON_CONTROLLER_ICON_KEY, {.redDot = [] { return hegemonControllerModel().isNotice(); }});
    // The signal fires only when a contest enters or leaves the notice list, so repeated replies
    // with the same outcome do not refresh the icon.
    hegemonControllerModel().updata_notice_info.connect(*this,
                                                        [] { ActivityIcons::refresh({HEGEMON_CONTROLLER_ICON_KEY}); });
}
