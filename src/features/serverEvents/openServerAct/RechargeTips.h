#pragma once

#include "game/widgets/goods/RewardStrip.h"
#include "ui/windows/BaseLayer.h"

/// The card at the right edge of the screen that says how much more to recharge for the next cumulative-recharge step,
/// and with what gift; it leads to the activities.
class RechargeTips : public BaseLayer {
public:
    RechargeTips() : BaseLayer({.touches = Touches::Inside}) {}

protected:
    void build() override;

private:
    void showStep(int64_t count, int64_t nextFetchId);

    Handle<RewardPreview> strip_;
};

/// The card that offers the advancement reward that can be claimed now.
class RewardTips : public BaseLayer {
public:
    RewardTips() : BaseLayer({.touches = Touches::Inside}) {}

    void updateRewardInfo();

protected:
    void build() override;

private:
    Handle<RewardPreview> strip_;
};
