#pragma once

#include "ui/windows/BasePanel.h"

class TableView;

/// Where idle play is collected: the log of what it picked up, the depot, and the experience, free or three times
/// over for diamonds.
class OffLineRewardView : public BasePanel {
public:
    OffLineRewardView() : BasePanel({.style = 2, .size = {900, 560}}) {}

    /// A new idle record: the totals and the limit bubble follow it.
    void fleshViewByGetExp();

protected:
    void build() override;

private:
    void buildLog();
    void showDepot();
    void showLimitBubble();
    void takeTen();
    void claimExp();

    Handle<TableView> grid_;
};

/// Collects the idle experience, free or three times over for diamonds. It closes as the next idle record comes.
class IdleClaimDialog : public BasePanel {
public:
    IdleClaimDialog() : BasePanel({.style = 3, .size = {451, 290}, .modal = true}) {}

protected:
    void build() override;
};
