#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class CrossDuBaoBuyView;
class CrossDuBaoBuyersView;
class CrossDuBaoHistoryView;
class CrossDuBaoView;

/// The cross-server treasure lottery: its panel, the windows that the panel opens, and its messages.
class CrossLotteryController : public Controller<CrossLotteryController> {
public:
    void init();
    /// Asks for the buyers of a past period, whose card shows this prize.
    static void askBuyers(int64_t id, int64_t prize);

    /// Asks for both lists, and shows what the model holds until they come.
    static void showHistory();
    static void showBuyLayer();

private:
    PanelOpener<CrossDuBaoView> panel_;
    PanelOpener<CrossDuBaoHistoryView> history_;
    PanelOpener<CrossDuBaoBuyersView> buyers_;
    PanelOpener<CrossDuBaoBuyView> buy_;
};
