/*
 * Ties the equipment-advance panel to the event that opens it, and sends the exchange request for
 * a given type id.
 */
#include "features/thunder/equipAdvance/EquipAdvanceController.h"

#include "features/thunder/equipAdvance/EquipAdvanceModel.h"
#include "features/thunder/equipAdvance/EquipAdvanceView.h"
#include "game/items/ItemActionEvents.h"
#include "proto/equip_exchange.pb.h"
#include "proto/equip_exchange.send.h"

FEATURE_ENTRY(EquipAdvanceController)

void EquipAdvanceController::init() {
    // Called for its effect alone: the first call creates the shared model, before the panel can
    // be opened.
    EquipAdvanceModel::getInstance();
    // Only a refusal answers; the reply check shows its reason.
    onMessage<moxproto::m_equip_exchange_toc>([] {});
    panel_.opensOn(EventType::OPEN_CLOSE_EQUIPADVANCE_VIEW, "allPlist/equipAdvance.plist");
}

void EquipAdvanceController::requireEquipAdvance(int64_t typeId) {
    send::m_equip_exchange_tos(typeId);
}
