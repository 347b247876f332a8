#pragma once

#include <cstdint>

#include "game/items/SuitModel.h"
#include "runtime/Controller.h"

/// Keeps the slot lines of SuitModel current, and sends the requests that raise them.
class SuitController : public Controller<SuitController> {
public:
    void init();

    /// One level more of the line at the wear position; `useGold` pays diamonds for a missing material.
    static void m_equip_slot_deify_tos(int64_t slot, SuitModel::Line line, bool useGold);
    /// Puts the bag's gem `goodsId` into hole `hole` (1 to 4) of the position.
    static void m_equip_slot_stone_load_tos(int64_t slot, int64_t goodsId, int hole);
    static void m_equip_slot_stone_unload_tos(int64_t slot, int hole);
};
