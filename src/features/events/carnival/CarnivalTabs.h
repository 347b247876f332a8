#pragma once

#include "ui/windows/BaseLayer.h"

class ClaimList;

/// The diamond rebate: its banner, by the pay ratio, and the way to the recharge panel.
class GoldActivity : public BaseLayer {
protected:
    void build() override;
};

/// Rewards for the diamonds recharged today.
class TotalRechargeActivity : public BaseLayer {
protected:
    void build() override;

private:
    void redraw();
    Handle<ClaimList> list_;
};

/// Rewards for the diamonds spent today.
class DailyRechargeActivity : public BaseLayer {
protected:
    void build() override;

private:
    void redraw();
    Handle<ClaimList> list_;
};

/// The limited-time sale, three goods a row, each with the purchases left.
class LimitBuyActivity : public BaseLayer {
protected:
    void build() override;

private:
    void redraw();
    Handle<Node> grid_;
};
