#pragma once

#include "ui/windows/BasePanel.h"

class TableView;

/// The four tiers down the left, the shown tier's goods two a row, and the purchase of all that is left.
class DaySpecialView : public BasePanel {
protected:
    void build() override;

private:
    /// Shows the tier, from 1, if the role's VIP level allows it.
    void updateChannel(int tier);
    void updateData(int64_t shopId);
    void refreshTiers();
    void showGoods();
    void buyAll();
    int64_t shownShop() const;

    int tier_ = 1;
    int64_t oneKeyPrice_ = 0;
};
