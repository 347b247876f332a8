/*
 * Carries the server's messages about slot levels and gems into SuitModel, and sends the player's
 * requests the other way. Info replies replace whole sets, while the other replies touch one
 * position. The senders change nothing locally: SuitModel moves only when a reply comes in, and
 * its setters then signal the listeners.
 */
#include "game/items/SuitController.h"

#include "proto/equip_slot_deify.pb.h"
#include "proto/equip_slot_deify.send.h"
#include "proto/equip_slot_stone.pb.h"
#include "proto/equip_slot_stone.send.h"

namespace {

// Guards the casts to SuitModel::Line below: another type would become a key of the model that no
// line stands for.
bool isLine(int type) {
    return type == SuitModel::TYPE_SHEN_HUA || type == SuitModel::TYPE_TI_PIN;
}

void m_equip_slot_deify_info_toc(const moxproto::m_equip_slot_deify_info_toc& reply) {
    for (const auto& line : reply.deify_list()) {
        if (!isLine(line.type())) continue;
        SuitModel::Levels levels;
        for (const auto& slot : line.list()) levels[slot.slot()] = slot.level();
        // Replaces the line's whole map, so a slot absent from the reply falls back to 0; a line
        // that the reply leaves out keeps its levels.
        SuitModel::getInstance().setSlotLevels(static_cast<SuitModel::Line>(line.type()), std::move(levels));
    }
}

void m_equip_slot_deify_toc(const moxproto::m_equip_slot_deify_toc& reply) {
    if (!isLine(reply.type())) return;
    SuitModel::getInstance().setSlotLevel(static_cast<SuitModel::Line>(reply.type()), reply.data().slot(),
                                          reply.data().level());
}

/// Holes outside 1 to 4 are not the position's.
SuitModel::Stones stonesOf(const moxproto::p_slot_stones& record) {
    SuitModel::Stones stones;
    // A value of 0 makes no entry, since a missing entry is how Stones marks an empty hole: {1: 7,
    // 2: 0, 5: 9} becomes {1: 7}.
    for (const auto& hole : record.list()) {
        if (hole.key() >= 1 && hole.key() <= SuitModel::STONE_HOLES && hole.val() > 0) stones[hole.key()] = hole.val();
    }
    return stones;
}

void m_equip_slot_stone_info_toc(const moxproto::m_equip_slot_stone_info_toc& reply) {
    std::map<int64_t, SuitModel::Stones> all;
    for (const auto& slot : reply.stone_list()) all[slot.slot()] = stonesOf(slot);
    SuitModel::getInstance().setAllSlotStones(std::move(all));
}

void m_equip_slot_stone_load_toc(const moxproto::m_equip_slot_stone_load_toc& reply) {
    SuitModel::getInstance().setSlotStones(reply.data().slot(), stonesOf(reply.data()));
}

// The record is taken as the position's full gem list, so a hole it no longer names becomes empty
// without an erase here.
void m_equip_slot_stone_unload_toc(const moxproto::m_equip_slot_stone_unload_toc& reply) {
    SuitModel::getInstance().setSlotStones(reply.data().slot(), stonesOf(reply.data()));
}

}  // namespace

FEATURE_ENTRY(SuitController)

void SuitController::init() {
    onMessage(m_equip_slot_deify_info_toc);
    onMessage(m_equip_slot_deify_toc);
    onMessage(m_equip_slot_stone_info_toc);
    onMessage(m_equip_slot_stone_load_toc);
    onMessage(m_equip_slot_stone_unload_toc);
}

void SuitController::m_equip_slot_deify_tos(int64_t slot, SuitModel::Line line, bool useGold) {
    send::m_equip_slot_deify_tos(slot, line, useGold);
}

void SuitController::m_equip_slot_stone_load_tos(int64_t slot, int64_t goodsId, int hole) {
    send::m_equip_slot_stone_load_tos(slot, goodsId, hole);
}

void SuitController::m_equip_slot_stone_unload_tos(int64_t slot, int hole) {
    send::m_equip_slot_stone_unload_tos(slot, hole);
}
