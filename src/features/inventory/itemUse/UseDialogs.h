#pragma once

#include "game/items/GoodsModel.h"
#include "game/util/Rewards.h"
#include "ui/windows/BasePanel.h"

class TableCell;

/// The goods that a dialog was asked to open for, or null.
GoodsPtr goodsOf(const OpenCloseRequest& request);

/// Asks how many of a stack to use at once, or to split off.
class BatchUseOrSplitItemsView : public BasePanel {
public:
    enum Mode { BATCH_USE = 1, SPLIT = 2 };

    explicit BatchUseOrSplitItemsView(const OpenCloseRequest& request);

private:
    void build() override;
    void confirm(int64_t count);
    void act(int64_t count);

    GoodsPtr goods_;
    bool splits_;
};

/// Lets the player choose what some gift boxes shall hold: a choice gift's entries, or the slots of a box of the choice
/// table.
class BoxSelectUseView : public BasePanel {
public:
    explicit BoxSelectUseView(const OpenCloseRequest& request);

private:
    void build() override;
    void claim(int64_t boxes);

    GoodsPtr box_;
    int64_t selectId_ = 0;
};

/// The experience bead: what it has stored, and the free and the paid way to claim that.
class UseGoodsTips : public BasePanel {
public:
    explicit UseGoodsTips(const OpenCloseRequest& request);

private:
    void build() override;
    void claim(const std::vector<int64_t>& effectIds);

    GoodsPtr bead_;
};
