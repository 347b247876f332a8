#pragma once

#include "ui/windows/BasePanel.h"

/// What the escort is, when it runs, what it brings, and the way onto its map.
class KFEscortMainLayer : public BaseLayer {
public:
    /// `showRules` switches its window to the rules; without it there is no rules button.
    explicit KFEscortMainLayer(std::function<void()> showRules = {})
        : BaseLayer({.layout = "KFEscortView.main"}), showRules_(std::move(showRules)) {}

protected:
    void build() override;

private:
    std::function<void()> showRules_;
};

/// The escort's activity panel: its description, or its rules.
class KFEscortView : public BasePanel {
protected:
    void build() override;
};

/// The same description and rules as the escort's page of the dominate panel.
class KFEscortPage : public BaseLayer {
public:
    KFEscortPage() : BaseLayer({.layout = "KFEscortView.page"}) {}

protected:
    void build() override;
};

/// The rewards of each band of personal ranks, for each rank of the camp.
class KFEscortRewardView : public BasePanel {
protected:
    void build() override;

private:
    void updateView(int campRank);
};

/// The camps by their total score.
class KFEscortRankInfoView : public BasePanel {
public:
    KFEscortRankInfoView() : BasePanel({.style = 5}) {}

protected:
    void build() override;
};

/// After the escort: the camp's and the player's rank and the rewards that the mail brings.
class KFEscortFinishView : public BasePanel {
public:
    KFEscortFinishView() : BasePanel({.bgImg = "#hallOfFameFinish/bg.png"}) {}

protected:
    void build() override;
};
