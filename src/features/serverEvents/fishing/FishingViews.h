#pragma once

#include "features/serverEvents/fishing/FishingModel.h"
#include "ui/windows/BasePanel.h"

class ProgressBar;
class UIButton;

/// "神 秘 鱼 塘": today's casts, the three cast buttons with their prices, the line in the water, the gauge of reeling
/// in, the rewards for many casts, the days left and the records.
class FishingView : public BasePanel {
public:
    /// The casts that each reward of the day asks for, a loose picture beside the panel's atlas.
    static constexpr const char* REWARD_DIGITS = "number/fishingnum.png";

    FishingView() : BasePanel({.style = 1}) {}

    /// The gauge starts here and ends at either end.
    static constexpr double GAUGE_START = 50, GAUGE_FULL = 100, DRAIN = 0.5, PULL = 10;
    static constexpr double DRAIN_SECONDS = 0.1;

protected:
    void build() override;
    void onCloseClickedHandler() override;

private:
    void cast(int kind, int64_t price);
    void begainFishing();
    void endFishing();
    void playLaGanEff();
    void onStruggleTick();
    void pull();
    void finishReeling(bool succ);
    void fleshUiByAtuoEnd();
    void fleshFisnPos();
    void crateLfetReward();

    void removeReelGuide();

    double nowPercent_ = GAUGE_START;
    bool reeling_ = false;
    Timer drain_;
    bool rewardsBuilt_ = false;
    Handle<UIButton> reel_;
    Handle<BaseLayer> gauge_;
    Handle<ProgressBar> greenBar_, redBar_;
    /// Where the light and the fish stand with an empty gauge.
    float lightFoot_ = 0, fishFoot_ = 0;
};

/// "垂 钓 记 录": everybody's catches, or the player's own.
class FishingRecordView : public BasePanel {
public:
    FishingRecordView() : BasePanel({.style = 3}) {}

protected:
    void build() override;

private:
    void fleshHistoryView(int tab);
};

/// What a cast or a reeling-in brought.
class FishingRewardView : public BaseLayer {
public:
    explicit FishingRewardView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    FishingCatch catch_;
};
