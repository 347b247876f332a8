#pragma once

#include <array>
#include <optional>

#include "game/items/GoodsModel.h"
#include "ui/windows/BaseLayer.h"

class GoodsItem;
class TableCell;
class TableView;

/// The re-roll tab: the worn equipment of a specialisation and the re-roll materials of the bag, four slots (potion,
/// enhancer, contract, equipment) filled from them, proficiency and achievement, a single re-roll and a one-key
/// re-roll up to a chosen star level. A contract of another specialisation switches the equipment list to its own
/// until the next re-roll.
class AlchemistRinseView : public BaseLayer {
public:
    enum Slot { POTION_SLOT = 1, ENHANCER_SLOT = 2, CONTRACT_SLOT = 3, EQUIP_SLOT = 4 };

    AlchemistRinseView();

protected:
    void build() override;

private:
    void buildSlots();
    void buildStarSelector();
    void rebuildEquipList();
    void rebuildMaterialList();
    void fillCell(TableCell& cell, int index, bool equipment);

    void onEquipTouched(const GoodsPtr& goods);
    void onMaterialTouched(const GoodsPtr& goods);
    void onContractTouched(const GoodsPtr& goods);
    void chooseEnhancer(int64_t typeId);
    void cancelMaterial();
    void startOver();
    void rinse(bool oneKey);
    void onShuffled();
    void refreshAdvance();
    void refreshPotionCount();
    void chooseStar(int index);

    void fillSlot(int slot, GoodsPtr goods);
    void emptySlot(int slot);
    const GoodsPtr& slotGoods(int slot) const { return slots_.at(slot - 1); }
    GoodsPtr listed(const GoodsList& list, int64_t typeId) const;
    void markMaterials(int64_t typeId, bool marked);
    void hideAllMarks();

    int64_t specialization_ = 0;
    GoodsList equipList_, materialList_;
    std::array<GoodsPtr, 4> slots_{};
    std::array<GoodsItem*, 4> icons_{};
    std::optional<int64_t> contractId_;  ///< none before the first re-roll of the tab
    bool diffentSp_ = false;
    int curSelIndex_ = 1;
    TableView* equips_ = nullptr;
    TableView* materials_ = nullptr;
};
