/*
 * Compares the totals before storing them, so a repeated reply stays silent and listeners already
 * read the new ones.
 */
#include "game/recharge/RechargeModel.h"

#include <google/protobuf/util/message_differencer.h>

#include "runtime/events/Dispatcher.h"

void RechargeModel::setRechargeData(const moxproto::p_recharge_info& info) {
    if (google::protobuf::util::MessageDifferencer::Equals(info, info_)) return;
    info_ = info;
    notifyChanged();
    dispatchEvent<EventType::PAY_RECHARGE_INFO_CHANGE>();
}
