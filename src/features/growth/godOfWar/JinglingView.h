#pragma once

#include "ui/windows/BaseLayer.h"

/// The spirit-dog tab: its figure, the switch of the role's own pick-up, the pick-up skill and appearance boxes, and
/// the current and next step with their price.
class JinglingView : public BaseLayer {
public:
    JinglingView() : BaseLayer({.layout = "JinglingView"}) {}

protected:
    void build() override;

private:
    void showSteps();
};
