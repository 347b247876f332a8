#pragma once

#include "features/growth/shenqi/ShenQiModel.h"
#include "ui/windows/BasePanel.h"

struct OpenCloseRequest;

/// The discount pop-up of one of the artifact's shops: each discounted goods with its price, the price before the
/// discount, what is left to buy and a button that buys one.
class ShenQiZheKouBuyView : public BasePanel {
public:
    explicit ShenQiZheKouBuyView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    void showGoods();

    DiscountPopUp shop_;
};
