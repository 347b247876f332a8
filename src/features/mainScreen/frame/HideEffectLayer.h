#pragma once

#include "ui/windows/BaseLayer.h"

/// The switches that leave things out of the scene. Any touch that none of them takes closes it.
class HideEffectLayer : public BaseLayer {
public:
    HideEffectLayer() : BaseLayer({.touches = Touches::Everywhere}) {}

protected:
    void build() override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch&) override { close(); }
};
