#pragma once

#include "features/instances/solo/SoloEvents.h"
#include "features/instances/solo/SoloModel.h"
#include "ui/windows/BasePanel.h"

/// Claims the reward of a cleared or swept instance. It stays until the reward has been taken.
class RewardConfirmView : public BasePanel {
public:
    explicit RewardConfirmView(const OpenCloseRequest& request);
    void setGuideObject() override;

protected:
    void build() override;
    void onCloseClickedHandler() override;

private:
    void showReward(const SoloModel::ClearReward& reward);
    void addMultipleClaim();
    void claim(bool multiple) const;

    RewardConfirmOptions options_;
    SoloModel::Multiple muti_;
};
