/*
 * Connects the recharge panels, the server's replies and the main screen icons to the one model.
 * Replies are written to the model, whose signals refresh the icons' dots. Today's gifts take a
 * longer way than the other two panels: a request to open only asks the server, and the reply
 * decides whether the panel opens. openRequested_ carries the wish from the request to that reply.
 */
#include "features/recharge/dailyRecharge/DailyRechargeController.h"

#include "features/activity/hall/ActivityHallHooks.h"
#include "features/bosses/BossHooks.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/recharge/dailyRecharge/DailyRechargeEvents.h"
#include "features/recharge/dailyRecharge/DailyRechargeModel.h"
#include "features/recharge/dailyRecharge/DailyRechargeViews.h"
#include "proto/activity_recharge.send.h"
#include "proto/recharge_fangsong.send.h"
#include "proto/single_pay.send.h"
#include "proto/today_recharge.send.h"
#include "runtime/WorldEntry.h"
#include "runtime/state/DataGlobal.h"
#include "ui/basics/Nodes.h"
#include "ui/notices/Tips.h"

FEATURE_ENTRY(DailyRechargeController)

namespace {

using DailyRechargeControllerModel = DailyRechargeModel;

DailyRechargeControllerModel& dailyRechargeControllerModel() {
    return DailyRechargeControllerModel::getInstance();
}

bool onReview() {
    return dataGlobal().isShenHeFu();
}

// Tested both when the panel is asked for and when the gifts arrive, because a reply can come
// unasked or after the state has changed.
bool mayShowTodaysGifts() {
    return !onReview() && !dataGlobal().is_cross_server;
}

void m_activity_recharge_fetch_toc(const moxproto::m_activity_recharge_fetch_toc& reply) {
    // A nonzero reason is a refusal and ends here. A granted claim changes nothing in the model
    // itself; the record is asked for again.
    if (reply.reason_code() != 0) return;
    ui::showTip("领取成功");
    send::m_activity_recharge_info_tos();
}

// The title picks the variant: "2" gives mainui_singlepay2. When no such picture is found, the
// first variant stands in.
std::string singlePayPicture() {
    return ui::ownPicture("#mainui/", "mainui_singlepay" + dailyRechargeControllerModel().getTitle())
        .value_or("#mainui/mainui_singlepay1.png");
}

}  // namespace

void DailyRechargeController::init() {
    // This gate returns false on every path, so the event never opens the panel directly. It notes
    // the wish and asks for fresh gifts, and openDailyRecharegeView() opens the panel once they
    // are there.
    daily_.opensOn(EventType::OPEN_CLOSE_DAILY_RECHARGE_VIEW,
                   {.atlases = {"allPlist/dailyRecharge.plist"}, .gate = [this](const OpenCloseRequest&) {
                        if (!mayShowTodaysGifts()) return false;
                        openRequested_ = true;
                        send::m_today_recharge_act_info_tos();
                        return false;
                    }});
    // These two panels open at once when their gate lets them, also on a cross-server map.
    fangSong_.opensOn(EventType::OPEN_CLOSE_RECHARGE_FANG_SONG_VIEW,
                      {.atlases = {"allPlist/dailyRecharge.plist"}, .gate = [](const auto&) { return !onReview(); }});
    single_.opensOn(EventType::OPEN_CLOSE_RECHARGE_SINGLE_VIEW,
                    {.atlases = {"allPlist/fashionSinglePay.plist"}, .gate = [](const auto&) { return !onReview(); }});
    listen<events::REQUEST_ACTIVITY_RECHARGE_INFO>([] { send::m_activity_recharge_info_tos(); });
    listen<events::REQUEST_ACTIVITY_RECHARGE_FETCH>([](int64_t id) { send::m_activity_recharge_fetch_tos(id); });

    onMessage<moxproto::m_activity_recharge_info_toc>(
        [](const auto& reply) { dailyRechargeControllerModel().updateDailyRechargeData(reply); });
    onMessage(m_activity_recharge_fetch_toc);
    onMessage<moxproto::m_recharge_fangsong_info_toc>([](const auto& reply) {
        dailyRechargeControllerModel().updateData(reply.recharge_gold(), {reply.list().begin(), reply.list().end()});
    });
    // A refused claim shows its reason and changes nothing; a granted one replaces the list with its own.
    onMessage<moxproto::m_recharge_fangsong_fetch_toc>([this](const auto& reply) {
        dailyRechargeControllerModel().updateData(reply.recharge_gold(), {reply.list().begin(), reply.list().end()});
        // The list is updated in any case, but the tip is shown only while the panel is open.
        if (fangSong_.isOpen()) ui::showTip("领取成功");
    });
    onMessage<moxproto::m_single_pay_info_toc>(
        [](const auto& reply) { dailyRechargeControllerModel().setSingleData(reply); });
    // This reply brings only an id, so the model marks that reward itself.
    onMessage<moxproto::m_single_pay_fetch_toc>(
        [](const auto& reply) { dailyRechargeControllerModel().updateSingleData(reply.id()); });
    onMessage(&DailyRechargeController::m_today_recharge_act_info_toc);
    // Today's gifts are matched by their payment amount, not by an id.
    onMessage<moxproto::m_today_recharge_get_gift_toc>(
        [](const auto& reply) { dailyRechargeControllerModel().updateNewDailyDataStatus(reply.gift_pay_num()); });

    WorldEntry::ask(*this, {"m_activity_recharge_info_tos", send::m_activity_recharge_info_tos});
    activityHallHooks().hasDailyRechargeToClaim = [] {
        return dailyRechargeControllerModel().hasActivityRechargeToClaim();
    };
    bossHooks().requestActivityRechargeInfo = [] { send::m_activity_recharge_info_tos(); };
    bossHooks().dailyPay = [] { return dailyRechargeControllerModel().getTotalSumPayMoney(); };
    ActivityIcons::add("rechargeFangSong",
                       {.redDot = [] { return dailyRechargeControllerModel().isNotice_fangsong(); }});
    ActivityIcons::add("singlepay", {.redDot = [] { return dailyRechargeControllerModel().isNotice2(); },
                                     .picture = singlePayPicture});
    // The icons read the model only through their callbacks, so each change has to refresh them or
    // the dot would stay as it was.
    dailyRechargeControllerModel().recharge_fangsong_update.connect(
        *this, [] { ActivityIcons::refresh({"rechargeFangSong"}); });
    dailyRechargeControllerModel().single_payinfo_change.connect(*this, [] { ActivityIcons::refresh({"singlepay"}); });
}

void DailyRechargeController::m_today_recharge_act_info_toc(const moxproto::m_today_recharge_act_info_toc& reply) {
    // The model is updated first, since the checks that follow judge the new gifts.
    dailyRechargeControllerModel().updateNewDailyData(reply);
    if (!daily_.isOpen() && (openRequested_ || dailyRechargeControllerModel().isNotice())) openDailyRecharegeView();
}

void DailyRechargeController::openDailyRecharegeView() {
    // Returning here leaves openRequested_ set, so a later reply that finds the gifts allowed can
    // still open the panel.
    if (!mayShowTodaysGifts()) return;
    // True for an empty list as well, so no panel opens without gifts. The tip answers only a
    // request; a reply that came unasked stays silent.
    if (dailyRechargeControllerModel().isAllClaimed()) {
        if (openRequested_) ui::showTip("你已领取完今日全部充值奖励，请明日再来！");
        openRequested_ = false;
        return;
    }
    if (!daily_.isOpen()) daily_.open();
    openRequested_ = false;
}
