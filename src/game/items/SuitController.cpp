#include "game/items/SuitController.h"

#include "proto/equip_slot_deify.pb.h"
#include "proto/equip_slot_deify.send.h"

namespace {

bool isLine(int type) {
    return type == SuitModel::TYPE_SHEN_HUA || type == SuitModel::TYPE_TI_PIN;
}

void m_equip_slot_deify_info_toc(const moxproto::m_equip_slot_deify_info_toc& reply) {
    for (const auto& line : reply.deify_list()) {
        if (!isLine(line.type())) continue;
        SuitModel::Levels levels;
        for (const auto& slot : line.list()) levels[slot.slot()] = slot.level();
        SuitModel::getInstance().setSlotLevels(static_cast<SuitModel::Line>(line.type()), std::move(levels));
    }
}

void m_equip_slot_deify_toc(const moxproto::m_equip_slot_deify_toc& reply) {
    if (!isLine(reply.type())) return;
    SuitModel::getInstance().setSlotLevel(static_cast<SuitModel::Line>(reply.type()), reply.data().slot(),
                                          reply.data().level());
}

}  // namespace

FEATURE_ENTRY(SuitController)

void SuitController::init() {
    onMessage(m_equip_slot_deify_info_toc);
    onMessage(m_equip_slot_deify_toc);
}

void SuitController::m_equip_slot_deify_tos(int64_t slot, SuitModel::Line line, bool useGold) {
    send::m_equip_slot_deify_tos(slot, line, useGold);
}
