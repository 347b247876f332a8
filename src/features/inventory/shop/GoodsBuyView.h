#pragma once

#include "game/items/ShopEvents.h"
#include "ui/windows/BasePanel.h"

/// The quick-buy dialog: one item, a count and what that costs.
class GoodsBuyView : public BasePanel {
public:
    explicit GoodsBuyView(const OpenCloseRequest& request);

private:
    void build() override;
    int64_t mostAtOnce() const;
    /// The most that the player's money pays for, within the caps; at least 1.
    int64_t mostAffordable() const;
    void buy(int64_t count);

    GoodsBuyOptions options_;
};
