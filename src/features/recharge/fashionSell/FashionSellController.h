#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class FashionSellView;

/// The fashion sale: its state, the payment request, the panel that opens only while the sale's icon is on, and the
/// icon's count-down.
class FashionSellController : public Controller<FashionSellController> {
public:
    void init();

    static void m_skin_sale_pay_tos(int64_t rmbBuy);

private:
    void updateIconList();

    PanelOpener<FashionSellView> panel_;
};
