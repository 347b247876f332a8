#pragma once

#include "game/widgets/sidePanel/FbBaseView.h"

struct InstanceRun;

/// The side panel of the wave dungeon: its rewards, the time left, the next wave and the kills of the current one.
class KillShiWangDianFBInfoView : public FbBaseView {
protected:
    void build() override;

private:
    void initMon(const InstanceRun& run);
};
