#pragma once

#include "ui/windows/BaseLayer.h"

/// The small claim panel of the diamond red packet, which pops up by itself.
class DiamondGetView : public BaseLayer {
public:
    DiamondGetView() : BaseLayer({.touches = Touches::Inside}) {}

protected:
    void build() override;
};
