#pragma once

#include "ui/windows/BaseLayer.h"

/// The specialisation tab: the four specialisations side by side, the player's own framed; a touch opens its detail.
class AlchemistSpecializationView : public BaseLayer {
public:
    AlchemistSpecializationView() : BaseLayer({.layout = "AlchemistSpecializationView"}) {}

protected:
    void build() override;

private:
    void moveFrame();
};
