/*
 * Joins the event's server messages to its model, its hall and its main-screen icon. Menus and
 * periods go into the model whether or not the hall is open, because the icon and the hall's gate
 * read them there. What the tabs need is asked for through REQUEST events, which init turns into
 * messages. The answers go back either by a direct call on the hall or as an UPDATE event, and are
 * dropped when the hall is closed.
 */
#include "features/events/hundredServer/BaiFuController.h"

#include "features/events/hundredServer/BaiFuCJRecordView.h"
#include "features/events/hundredServer/BaiFuEvents.h"
#include "features/events/hundredServer/BaiFuModel.h"
#include "features/events/hundredServer/BaiFuView.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "game/ranking/RankingEvents.h"
#include "game/ranking/RankingModel.h"
#include "proto/bf.pb.h"
#include "proto/bf.send.h"
#include "proto/ranking.pb.h"
#include "proto/ranking.send.h"
#include "ui/windows/PanelReadsAhead.h"

FEATURE_ENTRY(BaiFuController)

namespace {

constexpr const char* BAI_FU_CONTROLLER_ICON_KEY = "activityBaifu";

BaiFuModel& baiFuControllerModel() {
    return BaiFuModel::getInstance();
}

void m_bf_menu_info_toc(const moxproto::m_bf_menu_info_toc& reply) {
    baiFuControllerModel().setMenuList(reply);
}

void m_bf_time_toc(const moxproto::m_bf_time_toc& reply) {
    baiFuControllerModel().updateBaiFuTime(reply);
    // Comes after the model's update, since the icon's gate and picture read the model when they
    // are asked.
    ActivityIcons::refresh({BAI_FU_CONTROLLER_ICON_KEY});
}

}  // namespace

void BaiFuController::init() {
    // While no menu runs, an open request is ignored without a word.
    hall_.opensOn(EventType::OPEN_CLOSE_BAIFU_VIEW,
                  {.atlases = {"allPlist/baifu.plist"},
                   .picturesAhead = BaiFuView::picturesAhead,
                   .gate = [](const OpenCloseRequest&) { return baiFuControllerModel().isBaiFuOpen(); }});
    ui::readsAhead(EventType::OPEN_CLOSE_BAIFU_VIEW, BaiFuView::prepareTextsAhead);
    record_.opensOn(EventType::OPEN_CLOSE_BAI_FU_CJ_RECORD_VIEW, {.atlases = {"allPlist/baifu.plist"}});

    onMessage(m_bf_menu_info_toc);
    onMessage(m_bf_time_toc);
    onMessage(&BaiFuController::m_bf_info_toc);
    onMessage(&BaiFuController::m_bf_lottery_toc);
    onMessage(&BaiFuController::m_bf_log_toc);
    // A claim is answered by the next state of its menu.
    onMessage<moxproto::m_bf_fetch_toc>([] {});

    listen<EventType::REQUEST_BAIFU_INFO>(
        [](const BaiFuInfoRequest& request) { send::m_bf_info_tos(static_cast<int32_t>(request.btype)); });
    // One message serves all claims: the menu's type and an id whose meaning depends on that menu,
    // such as a row's key or the number of draws.
    listen<EventType::REQUEST_BAIFU_REWARD>([](const BaiFuRewardRequest& request) {
        send::m_bf_fetch_tos(static_cast<int32_t>(request.btype), request.id);
    });
    listen<EventType::REQUEST_BAIFU_LOTTERY_LOGS>([] { send::m_bf_log_tos(); });
    listen<EventType::REQUEST_BAIFU_RECHARGE_RANK>(
        [] { send::m_ranking_list_tos(static_cast<int32_t>(RankingModel::BAIFU_RECHARGE)); });
    listen<EventType::BAIFU_RECHARGE_RANK_RETURN>(&BaiFuController::baiFuRechargeRankReturnHandler);

    ActivityIcons::add(BAI_FU_CONTROLLER_ICON_KEY,
                       {.gate = [] { return baiFuControllerModel().isBaiFuOpen(); },
                        .picture = [] { return "#mainui/" + baiFuControllerModel().getOpenIcon(); }});
}

void BaiFuController::m_bf_info_toc(const moxproto::m_bf_info_toc& reply) {
    // The pointer is null while no hall exists, so a late answer is simply lost; a tab asks for
    // its state anew when the hall is opened again.
    if (auto* hall = hall_.get()) hall->updateData(reply);
}

void BaiFuController::m_bf_lottery_toc(const moxproto::m_bf_lottery_toc& reply) {
    if (!hall_.isOpen()) return;
    // The reply is const, so the menu type is written into a copy, and the listeners get that
    // copy.
    moxproto::m_bf_lottery_toc draw = reply;
    draw.set_type(static_cast<int32_t>(BaiFuMenuType::LOTTERY));
    dispatchEvent<EventType::UPDATE_BAIFU_LOTTERY>(draw);
}

void BaiFuController::m_bf_log_toc(const moxproto::m_bf_log_toc& reply) {
    if (auto* hall = hall_.get()) hall->updateLotteryLogs(reply);
}

void BaiFuController::baiFuRechargeRankReturnHandler(const moxproto::m_ranking_list_toc& reply) {
    // A refused board goes no further, so the holders already on screen stay.
    if (hall_.isOpen() && reply.succ()) dispatchEvent<EventType::UPDATE_BAIFU_COSTRANK>(reply);
}
