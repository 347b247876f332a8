/*
 * Copies the recipes of one compose menu when the model is built and looks item types up by their
 * first material. A second list collects the types that have such a recipe. getData uses that list
 * only as a filter over the bag, so it returns goods as the bag holds them now.
 */
#include "features/thunder/equipAdvance/EquipAdvanceModel.h"

#include <algorithm>

#include "config/derived/Forge.h"
#include "game/items/BagModel.h"
#include "game/role/RoleModel.h"

namespace {
constexpr const char* SPECIAL_EQUIPMENT = "特殊装备";
constexpr int ADVANCE_OVER_TIER = 6;
}  // namespace

EquipAdvanceModel::EquipAdvanceModel() {
    // Without that menu in the table recipes_ stays empty, and each lookup then finds nothing.
    if (const auto* recipes = gameconfig::compose2().find(SPECIAL_EQUIPMENT)) recipes_ = *recipes;
}

const gameconfig::composeRow* EquipAdvanceModel::getEquipAdvanceByTypeId(int64_t typeId) const {
    const auto found = std::ranges::find_if(recipes_, [typeId](const auto& row) { return row.material1() == typeId; });
    // Points into recipes_, which only the constructor fills, so callers must not outlive the
    // model with it.
    return found == recipes_.end() ? nullptr : &*found;
}

std::optional<int64_t> EquipAdvanceModel::isEquipAdvanceByTypeId(int64_t typeId) const {
    if (!getEquipAdvanceByTypeId(typeId)) return std::nullopt;
    return typeId;
}

void EquipAdvanceModel::addData(const GoodsModel& goods) {
    if (isEquipAdvanceByTypeId(goods.typeId())) data_.push_back(goods.typeId());
}

void EquipAdvanceModel::delData(const GoodsModel& goods) {
    const auto found = std::ranges::find(data_, goods.typeId());
    if (found != data_.end()) data_.erase(found);
}

GoodsList EquipAdvanceModel::getData() const {
    return BagModel::getInstance().getAllBagGoods(
        [this](const GoodsModel& goods) { return std::ranges::find(data_, goods.typeId()) != data_.end(); });
}

bool EquipAdvanceModel::equipAdvanceOver() {
    return myRole().grade() >= ADVANCE_OVER_TIER;
}
