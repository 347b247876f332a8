#pragma once

#include "features/forge/jeweler/GemSale.h"
#include "ui/windows/BasePanel.h"

class TableCell;
class TableView;

/// The gem merchant: gems chosen from the bag are sold for gem score, which the exchange panel spends.
class JewelerView : public BasePanel {
public:
    const GemSale& sale() const { return sale_; }

protected:
    void build() override;

private:
    void fillGem(TableCell& cell, int index);
    void fillSaleLine(TableCell& line, int index);
    void fillSaleEntry(TableCell& entry, const GoodsPtr& gem);
    void toggle(const GoodsPtr& gem);
    void takeOff(const GoodsModel& gem);
    void sell();
    void showOwned();
    void reloadGems();
    void redraw();

    GemSale sale_;
    GoodsList gems_;
    TableView* gemList_ = nullptr;
    TableView* saleList_ = nullptr;
};
