#pragma once

#include "base/Singleton.h"
#include "game/items/GoodsModel.h"
#include "tables/compose.h"
#include "ui/model/BaseModel.h"

/// The recipes of the special equipment, and a list of item types that may advance by them. Nothing in the client
/// feeds the list yet; the recipes never change.
class EquipAdvanceModel : public BaseModel, public Singleton<EquipAdvanceModel> {
public:
    EquipAdvanceModel();

    /// The recipes of the menu "特殊装备", in table order.
    const std::vector<gameconfig::composeRow>& equipAdvanceData() const { return recipes_; }
    /// The type, when some recipe takes it as its first material.
    std::optional<int64_t> isEquipAdvanceByTypeId(int64_t typeId) const;
    const gameconfig::composeRow* getEquipAdvanceByTypeId(int64_t typeId) const;

    /// Lists the goods' type when a recipe takes it; a type may stand in the list more than once.
    void addData(const GoodsModel& goods);
    /// Takes out one entry of the goods' type.
    void delData(const GoodsModel& goods);
    /// The bag's goods whose type is listed, each once.
    GoodsList getData() const;
    /// From the sixth rebirth tier on.
    static bool equipAdvanceOver();

private:
    std::vector<gameconfig::composeRow> recipes_;
    std::vector<int64_t> data_;
};
