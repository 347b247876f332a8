#include "game/recharge/RechargeController.h"

#include "base/Text.h"
#include "game/recharge/RechargeModel.h"
#include "game/util/Numbers.h"
#include "proto/recharge.send.h"
#include "runtime/WorldEntry.h"

FEATURE_ENTRY(RechargeController)

void RechargeController::init() {
    onMessage<moxproto::m_recharge_info_toc>(
        [](const auto& reply) { RechargeModel::getInstance().setRechargeData(reply.info()); });
    WorldEntry::ask(*this, {"m_recharge_info_tos", m_recharge_info_tos});
}

void RechargeController::m_recharge_info_tos() {
    send::m_recharge_info_tos();
}

std::string RechargeController::getRmbByGold(int64_t gold) {
    // The ratio may come from the channel's settings; one that is not above 0 would make every price infinite.
    const int64_t ratio = GameUtil::getPayRatio();
    return text::number(ratio > 0 ? static_cast<double>(gold) / static_cast<double>(ratio) : 0.0);
}
