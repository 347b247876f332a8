#pragma once

#include "ui/windows/BasePanel.h"

/// The cumulative recharge's panel: the period and rules, a tab a tier, the tier's four day rows, and below them the
/// row of all four days, the way to recharge and today's recharge.
class GrandTotalRechargeView : public BasePanel {
protected:
    void build() override;

private:
    void refresh();
    /// Tiers count from 1.
    void showTier(int tier);

    int tier_ = 1;
    bool hasTabs_ = false;
};
