#pragma once

#include "ui/windows/BaseLayer.h"

/// The segment tab: the alchemist's segment, specialisation and the tiers it re-rolls; the contract it makes; and
/// proficiency bought with diamonds, up to the end of the segment.
class AlchemistSegmentView : public BaseLayer {
public:
    AlchemistSegmentView() : BaseLayer({.layout = "AlchemistSegmentView"}) {}

    /// How many purchases the segment still takes and the diamonds pay for.
    struct Purchases {
        int64_t perExp = 0;
        int64_t price = 0;
        int64_t maxNum_1 = 0;  ///< until the segment is full
        int64_t maxNum_2 = 0;  ///< that the diamonds pay for
        int64_t maxNum() const { return std::min(maxNum_1, maxNum_2); }
    };

protected:
    void build() override;

private:
    void refresh();
    void showPurchase(int64_t count);
    bool isAvailable(int64_t count);
    void setMaximum();

    Purchases purchases_;
};
