/*
 * Asks the server for the lists of the recharge competitions whose icons are on, and files the
 * replies in the model. Requests start on entering the world and whenever the icon list changes;
 * asked_ keeps an event from being asked for twice while its icon stays on. The model's
 * recharge_reward signal then refreshes the icons, whose rules query the model anew instead of
 * holding results.
 */
#include "features/recharge/competition/ChongZhiHuiKuiController.h"

#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/recharge/competition/ChongZhiHuiKuiModel.h"
#include "features/recharge/competition/ChongZhiHuiKuiView.h"
#include "features/recharge/competition/CompetitionEvents.h"
#include "features/recharge/competition/CompetitionHooks.h"
#include "proto/competition.send.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"

FEATURE_ENTRY(ChongZhiHuiKuiController)

namespace {

using Model = ChongZhiHuiKuiModel;

Model& chongZhiHuiKuiControllerModel() {
    return Model::getInstance();
}

// The list messages are different types with the same list field; this copies the entries out,
// since the model sorts and keeps its own.
template <class Reply>
std::vector<CompetitionEntry> entriesOf(const Reply& reply) {
    return {reply.list().begin(), reply.list().end()};
}

void m_competition_pay_info_toc(const moxproto::m_competition_pay_info_toc& reply) {
    chongZhiHuiKuiControllerModel().setRechargeData(reply.type(), reply.gold(), reply.end_time(), entriesOf(reply));
}

void m_competition_rank_info_toc(const moxproto::m_competition_rank_info_toc& reply) {
    // These lists have no recharge amount. The 0 is harmless for comparison types, for which
    // setRechargeData() stores no amount.
    chongZhiHuiKuiControllerModel().setRechargeData(reply.type(), 0, reply.end_time(), entriesOf(reply));
}

void m_competition_level_info_toc(const moxproto::m_competition_level_info_toc& reply) {
    chongZhiHuiKuiControllerModel().setRechargeData(reply.type(), 0, reply.end_time(), entriesOf(reply));
}

void m_shenhua_competition_info_toc(const moxproto::m_shenhua_competition_info_toc& reply) {
    // Stored before the event goes out, so that listeners read the new list.
    chongZhiHuiKuiControllerModel().setTaoZhuangData({reply.list().begin(), reply.list().end()});
    dispatchEvent<events::UPDATE_TAOZHUANGLAIXI_LIST>();
}

void m_shenhua_competition_fetch_toc(const moxproto::m_shenhua_competition_fetch_toc& reply) {
    // The reply names only the condition, so the stored list is marked in place and not replaced.
    chongZhiHuiKuiControllerModel().setTaoZhuangState(reply.cond_id());
    dispatchEvent<events::UPDATE_TAOZHUANGLAIXI_LIST>();
}

/// The icon's red dot, glow and end.
IconRule iconRule(const Model::EventInfo& info) {
    // Copied to plain values, so the closures below do not depend on the EventInfo reference.
    const int64_t event = info.event, payType = info.payType;
    const bool suit = event == Model::COMPETITION_EVENT_SUIT;
    return {
        .redDot =
            [suit, payType] {
                return suit ? chongZhiHuiKuiControllerModel().isTaoZhuangNotice()
                            : chongZhiHuiKuiControllerModel().getChongZhiHasReward(payType);
            },
        .glow =
            [suit, payType] {
                // Negated: the icon glows while there is nothing to claim. For the suit event this
                // looks at the recharge list, whereas its red dot looks at the suit conditions.
                return !(suit ? chongZhiHuiKuiControllerModel().taoZhuangBiPingHasReward()
                              : chongZhiHuiKuiControllerModel().getChongZhiHasReward(payType));
            },
        .endTime =
            [event] {
                // With no row running today, 0 days are converted.
                return GameUtil::daysConvertToEndSec(
                    chongZhiHuiKuiControllerModel().getActivityOfMinDay(event).value_or(0));
            },
    };
}

}  // namespace

void ChongZhiHuiKuiController::init() {
    listen<EventType::GAME_ENTER>(&ChongZhiHuiKuiController::gameEnterHandler);
    listen<EventType::UPDATE_ICON_LIST>([this] {
        // Icon lists that come before the role is in the world are passed over; gameEnterHandler()
        // does the asking then.
        if (gameGlobal().alreadyEnterGame) askForRunningEvents();
    });
    panel_.opensOn(EventType::OPEN_CLOSE_CHONGZHIHUIKUI_VIEW, "allPlist/baojilaixi.plist");
    onMessage(m_competition_pay_info_toc);
    // Nothing is stored from this reply; row states change only when a list arrives.
    onMessage<moxproto::m_competition_pay_get_reward_toc>([](const auto&) {});
    onMessage(m_competition_rank_info_toc);
    onMessage<moxproto::m_competition_suit_info_toc>(
        [](const auto& reply) { chongZhiHuiKuiControllerModel().setQuanMingState(reply.status()); });
    onMessage(m_competition_level_info_toc);
    onMessage<moxproto::m_competition_level_get_reward_toc>([](const auto&) {});
    onMessage(m_shenhua_competition_info_toc);
    onMessage(m_shenhua_competition_fetch_toc);
    for (const auto& info : Model::events()) ActivityIcons::add(info.iconKey, iconRule(info));
    // The signal does not say which type changed, so each event's icon is refreshed.
    chongZhiHuiKuiControllerModel().recharge_reward.connect(*this, [] {
        for (const auto& info : Model::events()) ActivityIcons::refresh({info.iconKey});
    });
}

void ChongZhiHuiKuiController::gameEnterHandler() {
    // Entering the world again must fetch fresh lists, even for events asked for earlier.
    asked_.clear();
    askForRunningEvents();
}

void ChongZhiHuiKuiController::askForRunningEvents() {
    for (const auto& info : Model::events()) {
        if (!MainUIModel::getInstance().isIconOn(info.iconId)) {
            // Forgotten while the icon is off, so that the event is asked for again when it comes
            // back on.
            asked_.erase(info.event);
            continue;
        }
        // insert() reports false for an event already in the set, which makes repeated icon
        // updates cost no further requests.
        if (!asked_.insert(info.event).second) continue;
        send::m_competition_pay_info_tos(info.payType);
        // The suit event has a message of its own for its second list, kept as conditions; the
        // others use the comparison list of their level type.
        if (info.event == Model::COMPETITION_EVENT_SUIT) {
            send::m_shenhua_competition_info_tos();
        } else {
            send::m_competition_level_info_tos(info.levelType);
        }
    }
}

void ChongZhiHuiKuiController::m_competition_level_info_tos(int64_t type) {
    send::m_competition_level_info_tos(type);
}

void ChongZhiHuiKuiController::claimComparison(int64_t type, int64_t key) {
    send::m_competition_level_get_reward_tos(type, key);
}
