#pragma once

#include "ui/windows/BaseLayer.h"

/// The reward that waits for a level the role has reached, and its claim.
class LevelRewardView : public BaseLayer {
public:
    LevelRewardView() : BaseLayer({.size = {534, 236}, .touches = Touches::Inside}) {}

protected:
    void build() override;
};
