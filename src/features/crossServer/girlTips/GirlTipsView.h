#pragma once

#include "ui/windows/BaseLayer.h"

struct GirlTip {
    /// What to do, as plain text; it may hold emoticon codes.
    std::string msg;
};

/// A hint over the whole screen: a picture and what to do. A touch anywhere takes it away.
class GirlTipsView : public BaseLayer {
public:
    explicit GirlTipsView(GirlTip tip) : BaseLayer({.touches = Touches::Everywhere}), tip_(std::move(tip)) {}

protected:
    void build() override;
    void onTouchEnded(const Touch& touch) override;

private:
    GirlTip tip_;
};
