/*
 * Registers the red packet list request with WorldEntry and hands each list reply to HongBaoModel,
 * which replaces the list it held.
 */
#include "game/hongbao/HongBaoController.h"

#include "game/hongbao/HongBaoModel.h"
#include "proto/hongbao.send.h"
#include "runtime/WorldEntry.h"

FEATURE_ENTRY(HongBaoController)

void HongBaoController::init() {
    onMessage<moxproto::m_hongbao_list_toc>(
        [](const auto& reply) { HongBaoModel::getInstance().setHongBaoOwnList(reply); });
    WorldEntry::ask(*this, {"m_hongbao_list_tos", m_hongbao_list_tos});
}

void HongBaoController::m_hongbao_list_tos() {
    send::m_hongbao_list_tos();
}
