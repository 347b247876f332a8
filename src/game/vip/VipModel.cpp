/*
 * Stores what the server told and announces it, storing first so that listeners reading the model
 * get the new values.
 */
#include "game/vip/VipModel.h"

#include "runtime/events/Dispatcher.h"

void VipModel::setFrechangeInfo(ServiceContacts contacts) {
    frechangeInfo_ = std::move(contacts);
    notifyChanged();
    ServiceContactHook::getInstance().frechangeInfo.emit();
}

void VipModel::setSuperVipInfo(const SuperVipInfo& info) {
    superVipInfo_ = info;
    notifyChanged();
    // Sent after every reply, even when nothing changed.
    dispatchEvent<EventType::GET_SUPER_VIP_INFO>(info);
}
