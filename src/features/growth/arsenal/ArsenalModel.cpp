/*
 * Gathers the lists shown by the arsenal's tabs and asks whether the system is open. Worn and
 * bagged goods are read anew on each call, and the lists are then padded with empty goods.
 */
#include "features/growth/arsenal/ArsenalModel.h"

#include "game/items/BagModel.h"
#include "game/items/WornModel.h"
#include "game/util/OpenGate.h"
#include "tables/equip_fursuit_stone.h"

namespace {

constexpr int64_t ARSENAL_MODEL_OPEN_SYSTEM = 16;

// Pads but never cuts: 2 pieces become 20 entries, while 27 stay 27.
GoodsList filledUpTo(GoodsList list) {
    while (list.size() < ArsenalModel::LEAST_ENTRIES) list.push_back(GoodsModel::create());
    return list;
}

}  // namespace

bool ArsenalModel::isSystemOpen(bool showTip) {
    const auto conditions = GameUtil::getOpenSysConditions(ARSENAL_MODEL_OPEN_SYSTEM);
    return showTip ? conditions.isOpenOrTip() : conditions.isOpen();
}

GoodsList ArsenalModel::pieceList() {
    GoodsList list;
    // A position without a piece is skipped, so the worn pieces close up without gaps.
    for (int64_t position = FIRST_POSITION; position <= LAST_POSITION; ++position)
        if (GoodsPtr worn = WornModel::getInstance().getEquipsByLoadPosition(position); worn && worn->id() != 0)
            list.push_back(std::move(worn));
    const GoodsList bagged = BagModel::getInstance().getAllBagGoods(&GoodsModel::isShouHunEquip);
    list.insert(list.end(), bagged.begin(), bagged.end());
    return filledUpTo(std::move(list));
}

GoodsList ArsenalModel::stoneList() {
    return filledUpTo(BagModel::getInstance().getAllBagGoods(
        [](const GoodsModel& goods) { return gameconfig::equip_fursuit_stone().contains(goods.typeId()); }));
}

int64_t ArsenalModel::levelOf(const GoodsModel& piece) {
    // Levels of 0 or -5 count as 1, the first row of the level table.
    return std::max<int64_t>(piece.p_goods().fursuit_level, 1);
}
