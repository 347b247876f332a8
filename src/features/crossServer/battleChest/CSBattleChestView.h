#pragma once

#include "features/crossServer/KuafuCopyBaseView.h"

/// The side panel of the battle chest's map: the instance's time, the next boss and iron chests, and the chests the
/// role has collected, whose links walk to the nearest chests of the role's camp.
class CSBattleChestView : public KuafuCopyBaseView {
public:
    CSBattleChestView() : KuafuCopyBaseView({.size = {288, 260}, .fold = CrossHudOptions::Fold::Arrow}) {}

    /// The collect types of the chests.
    static constexpr int64_t IRON_CHEST = 20000031, COPPER_CHEST = 20000032;

    /// Walks to the nearest chest point of the role's camp, then collects; nothing before the camp is known.
    static void walkToChest(int64_t chestType);

protected:
    void build() override;
    void onExit() override;
};
