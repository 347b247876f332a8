#pragma once

#include "ui/windows/BasePanel.h"

class TabBar;

/// The panel "精 彩 活 动": one tab, "定时活动", whose page is the day's timed activities.
class ActivityPlayView : public BasePanel {
public:
    explicit ActivityPlayView(const OpenCloseRequest& request);

    /// Refreshes the red counts of the tabs.
    void updateAllTipNum();

protected:
    void build() override;

private:
    void placeHallLinks();
    void changeTab(int tab);

    int index_;
    int current_ = -1;
};

/// The timed activities, taken once as the page is built: the running ones first, then by their time window.
class TimingActivityView : public BaseLayer {
public:
    TimingActivityView() : BaseLayer({.layout = "ActivityPlayView.timing"}) {}

protected:
    void build() override;
};
