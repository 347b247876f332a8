#pragma once

#include "features/instances/solo/SoloModel.h"
#include "game/widgets/sidePanel/FbBaseView.h"

/// Inside a single-player instance: the time, the kills, the clear reward and the buttons that claim it.
class OneSelfFBMsgView : public FbBaseView {
protected:
    void build() override;

private:
    void updateMonsterNum(const InstanceRun& run);
    /// Draws all that depends on the map alone.
    void updataExp(int64_t mapId);
    void showFetchBtn();
    void showCost();
    void showGuide(bool shown);

    int64_t mapId_ = 0;
    SoloModel::Multiple muti_;
    Handle<Node> guideTip_;
};
