#pragma once

#include "features/forge/godStone/GodStoneModel.h"
#include "ui/lists/TableView.h"
#include "ui/windows/BasePanel.h"

/// The god-stone exchange: for every series the next stone, what it costs in the series' elite currency, the stock,
/// and the exchange at the NPC exchange shop.
class GodStoneExchangePanel : public BasePanel {
public:
    GodStoneExchangePanel() : BasePanel({.style = 1}) {}

    /// Whether the role's realm opens the exchange; shows why not.
    static bool isOpenOrToast();

protected:
    void build() override;

private:
    void updateItem(TableCell& cell, int index);
    static void exchange(const GodStoneSeriesEntry& entry);

    std::vector<GodStoneSeriesEntry> entries_;
    TableView* list_ = nullptr;
};

/// A row of an item list: a tappable icon of the row's item.
class RewardItem : public TableCell {
public:
    explicit RewardItem(const std::vector<GoodsPtr>* items) : TableCell({.layout = "RewardItem"}), items_(items) {}

protected:
    void build() override;
    void updateCell(int index) override;
    void setCellHighlight(bool) override {}

private:
    const std::vector<GoodsPtr>* items_;
};
