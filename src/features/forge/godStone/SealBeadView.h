#pragma once

#include "runtime/events/EventArgs.h"
#include "ui/windows/BaseLayer.h"

/// The forge's soul bead tab: the present and the next bead, the soul value gathered against the need, the ingots of
/// the step, and the discount packs while the shop offers them.
class SealBeadView : public BaseLayer {
public:
    SealBeadView() : BaseLayer({.layout = "SealBeadView"}) {}

protected:
    void build() override;

private:
    void redraw();
    void showGuide();
    void upgrade();

    /// Of shop 8014: whether one of its packs is still in stock.
    bool discountOnOffer_ = false;
    bool discountKnown_ = false;
    int64_t gathered_ = 0;
    int64_t need_ = 0;
    int64_t level_ = 0;
};
