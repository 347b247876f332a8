/*
 * Links the server's VIP replies to VipModel. init registers a handler for each reply, fills the
 * service-contact hook and hands both requests to WorldEntry; replies then flow into the model,
 * which tells its listeners.
 */
#include "game/vip/VipController.h"

#include "game/vip/VipModel.h"
#include "proto/vip.pb.h"
#include "proto/vip.send.h"
#include "runtime/WorldEntry.h"

FEATURE_ENTRY(VipController)

namespace {

VipModel& model() {
    return VipModel::getInstance();
}

}  // namespace

void VipController::init() {
    onMessage<moxproto::m_super_vip_info_toc>([](const auto& reply) {
        model().setSuperVipInfo({reply.super_vip_level(), reply.exp(), reply.next_exp()});
    });
    onMessage<moxproto::m_vip_frechange_info_toc>([](const auto& reply) {
        model().setFrechangeInfo({.qq = reply.qq(), .group_qq = reply.group_qq(), .vip_qq = reply.vip_qq()});
    });
    // GameUtil::getPlatFormSdkInfo calls this. It reads the model at each call, so it gives the
    // latest contacts, or none before the first reply.
    ServiceContactHook::getInstance().getFrechangeInfo = [] { return model().getFrechangeInfo(); };
    WorldEntry::ask(*this, {"m_vip_frechange_info_tos", m_vip_frechange_info_tos});
    WorldEntry::ask(*this, {"m_super_vip_info_tos", onRequestSuperVipInfo});
}

void VipController::onRequestSuperVipInfo() {
    send::m_super_vip_info_tos();
}

void VipController::m_vip_frechange_info_tos() {
    send::m_vip_frechange_info_tos();
}
