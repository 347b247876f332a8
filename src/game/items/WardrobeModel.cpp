/*
 * Derives a fashion piece's activation count and combat power from the stored activations, what is
 * worn and the data tables.
 */
#include "game/items/WardrobeModel.h"

#include "base/Containers.h"
#include "config/derived/Collections.h"
#include "game/items/WornModel.h"

int WardrobeModel::getOneClothesState(int64_t typeId) const {
    const bool worn = std::ranges::any_of(WornModel::getInstance().getAllLoadEquips(),
                                          [typeId](const GoodsPtr& each) { return each->typeId() == typeId; });
    // A worn piece with no stored count gives 1; a stored 5 gives 3.
    return std::clamp(valueOr(activations_, typeId), worn ? 1 : 0, MAX_ACTIVATIONS);
}

const config::Index<int64_t, gameconfig::fashions_activateRow>& WardrobeModel::getOneTypeFashion(int64_t typeId) {
    return gameconfig::fashions_activate2()[typeId];
}

int64_t WardrobeModel::getOneClothesPower(int64_t typeId) const {
    // State 0 reads stage 1; a piece without a stage row falls back to its item's power, then to
    // 0.
    if (const auto* stage = getOneTypeFashion(typeId).find(std::max(getOneClothesState(typeId), 1)))
        return stage->combat_power();
    const auto item = gameconfig::itemVO().find(typeId);
    return item ? item->combatPower() : 0;
}
