#pragma once

#include "game/widgets/sidePanel/FbBaseView.h"

/// Inside the premium-mount dungeon: the guardians left to beat and the time.
class JiPingZuoJiFBInforView : public FbBaseView {
protected:
    void build() override;
};
