#pragma once

#include "game/widgets/sidePanel/FbBaseView.h"

/// Inside the treasure hunter's instance: the time and the first kill condition. It leaves once all are met.
class TreasureHunterFBMsgView : public FbBaseView {
protected:
    void build() override;
};
