#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/items/GoodsModel.h"
#include "tables/cfg_slot_stone.h"
#include "ui/windows/BaseLayer.h"

class TableView;

/// The forge's gem tab: the gem-bearing wear positions, the four holes of the chosen one with their gems and the
/// conditions of the closed ones, the bag's gems to inlay one by one or all at once, and what the position's gems add
/// up to. The gems belong to the position, whatever is worn there.
class GemstoneView : public BaseLayer {
public:
    GemstoneView() : BaseLayer({.layout = "GemstoneView"}) {}
    /// The loose pictures that it draws as it is first shown: the positions' pictures, the gems in their holes and
    /// those in the bag.
    static std::vector<std::string> picturesAhead();

protected:
    void build() override;

private:
    void redraw();
    void selectSlot(int index);
    void showHoles();
    void showGems();
    void tapGem(const GoodsPtr& gem);
    void inlay(const GoodsPtr& gem);
    void oneKeyInlay();

    std::vector<gameconfig::cfg_slot_stoneRow> slots_;
    GoodsList gems_;
    /// The chosen position's row and its place in the list, from 1; they survive every redraw.
    std::optional<gameconfig::cfg_slot_stoneRow> selected_;
    int selectedIndex_ = 0;
    TableView* slotList_ = nullptr;
    TableView* gemList_ = nullptr;
};
