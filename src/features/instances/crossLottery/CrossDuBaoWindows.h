#pragma once

#include "features/instances/crossLottery/CrossLotteryModel.h"
#include "ui/windows/BasePanel.h"

class TableCell;

/// The past periods of the lottery in three tabs: all of them, those the player won, those the player joined.
class CrossDuBaoHistoryView : public BasePanel {
public:
    CrossDuBaoHistoryView() : BasePanel({.style = 2, .size = {575, 535}}) {}

protected:
    void build() override;

private:
    void fleshHistoryView(int tab);
    void addInforOfHistory(TableCell& card, const CrossLotteryModel::Period& period);
    void showMoreMyList(const std::vector<int64_t>& numbers, int64_t awardNo);

    int tab_ = 0;
};

/// Who bought tickets of a past period, the latest first.
class CrossDuBaoBuyersView : public BasePanel {
public:
    CrossDuBaoBuyersView() : BasePanel({.style = 2, .size = {565, 535}}) {}

protected:
    void build() override;
};

/// The recharges that grant tickets, each usable once a period.
class CrossDuBaoBuyView : public BasePanel {
public:
    CrossDuBaoBuyView() : BasePanel({.style = 2, .size = {540, 290}}) {}

protected:
    void build() override;
};
