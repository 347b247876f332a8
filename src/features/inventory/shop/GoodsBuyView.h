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
    void buy(int64_t count);

    GoodsBuyOptions options_;
};
