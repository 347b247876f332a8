#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class GrandTotalRechargeView;

/// The cumulative recharge: its state, asked for on entering the world, the claims, the panel and the red dot of
/// its main-screen icon.
class GrandTotalRechargeController : public Controller<GrandTotalRechargeController> {
public:
    void init();

    static void m_accpay_info_tos();
    static void m_accpay_fetch_tos(int64_t accpay, int64_t day);

private:
    PanelOpener<GrandTotalRechargeView> panel_;
};
