/*
 * Asks the server about one type of recharge rebate and hands its replies to the merge model. On
 * entering the world the question is sent only if the server is merged. Replies for that type are
 * stored first and announced by an event afterwards, so that listeners who read the model find the
 * new state. Claims are sent the same way and answered by an event of their own.
 */
#include "features/serverEvents/merge/RechargePacksController.h"

#include "features/serverEvents/merge/HeFuHuoDongEvents.h"
#include "features/serverEvents/merge/HeFuHuoDongModel.h"
#include "game/recharge/RechargeEvents.h"
#include "proto/pay_rebate.send.h"
#include "runtime/WorldEntry.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"

FEATURE_ENTRY(RechargePacksController)

namespace {

HeFuHuoDongModel& rechargePacksControllerModel() {
    return HeFuHuoDongModel::getInstance();
}

void askForRechargeGift() {
    if (gameGlobal().isMerge) RechargePacksController::requestPayRebateInfo(HeFuHuoDongModel::RECHARGE_GIFT_PAY_TYPE);
}

void m_pay_rebate_info_toc(const moxproto::m_pay_rebate_info_toc& reply) {
    if (reply.pay_type() != HeFuHuoDongModel::RECHARGE_GIFT_PAY_TYPE) return;
    rechargePacksControllerModel().setPayInfo(reply);
    dispatchEvent<EventType::PAY_RECHARGE_INFO_CHANGE>();
}

void m_pay_rebate_fetch_toc(const moxproto::m_pay_rebate_fetch_toc& reply) {
    // Only this type changes the model, but the event below is sent for a reply of any type.
    if (reply.pay_type() == HeFuHuoDongModel::RECHARGE_GIFT_PAY_TYPE)
        rechargePacksControllerModel().changePayInfo(reply);
    dispatchEvent<EventType::M_PAY_REBATE_FETCH_TOC>();
}

}  // namespace

void RechargePacksController::init() {
    WorldEntry::ask(*this, {.name = "m_pay_rebate_info_tos", .send = askForRechargeGift});
    onMessage(m_pay_rebate_info_toc);
    onMessage(m_pay_rebate_fetch_toc);
}

void RechargePacksController::requestPayRebateFetch(const Fetch& fetch) {
    send::m_pay_rebate_fetch_tos(fetch.pay_type, fetch.pay_id);
}

void RechargePacksController::requestPayRebateInfo(int32_t payType) {
    send::m_pay_rebate_info_tos(payType);
}
