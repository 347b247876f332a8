#pragma once

#include "ui/windows/BasePanel.h"

class ProgressBar;
class ClaimList;

/// Today's recharge gifts, one at a time: what is still to recharge for it, its rewards and its button. It closes
/// itself once no gift is left to show.
class DailyRechargeView : public BasePanel {
public:
    DailyRechargeView() : BasePanel({.style = 2}) {}

protected:
    void build() override;

private:
    void showGift();
};

/// The recharge give-away "充 值 放 送": its gifts and the way to the next one.
class RechargeFangSongView : public BasePanel {
public:
    explicit RechargeFangSongView(const OpenCloseRequest&) {}

protected:
    void build() override;

private:
    void updateData();
    void showProgress();

    Handle<ProgressBar> bar_;
};

/// The single-payment rewards with the event's dates and rules.
class RechargeSingleView : public BasePanel {
public:
    explicit RechargeSingleView(const OpenCloseRequest&) {}

protected:
    void build() override;

private:
    void redraw();
};
