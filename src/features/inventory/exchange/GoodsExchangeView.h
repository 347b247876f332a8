#pragma once

#include "features/inventory/exchange/ExchangeShopModel.h"
#include "ui/windows/BasePanel.h"

/// The quantity dialog of one exchange row: the reward, a count and what it all costs.
class GoodsExchangeView : public BasePanel {
public:
    explicit GoodsExchangeView(const OpenCloseRequest& request);

private:
    void build() override;
    void showTotal(int64_t count);

    ExchangeRow row_;
};
