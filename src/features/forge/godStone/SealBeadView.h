#pragma once

#include "runtime/events/EventArgs.h"
#include "ui/windows/BaseLayer.h"

/// The forge's soul bead tab: the present and the next bead, the soul value gathered against the need, the ingots of
/// the step, and the discount packs while the divine artifacts' discount shop offers them.
class SealBeadView : public BaseLayer {
public:
    SealBeadView() : BaseLayer({.layout = "SealBeadView"}) {}

protected:
    void build() override;

private:
    void redraw();
    /// Points at the discount packs while the soul value falls short, a pack is in stock and the bead is below 200.
    void addGuide();
    void upgrade();

    int64_t gathered_ = 0;
    int64_t need_ = 0;
    int64_t level_ = 0;
};
