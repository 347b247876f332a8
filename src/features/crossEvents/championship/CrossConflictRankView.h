#pragma once

#include <optional>

#include "ui/windows/BaseLayer.h"

class CrossConflictView;

/// The championship's rankings by grade, and its two reward tables with the own guild's place and the claim; it
/// stands in the entry page's place until "返回".
class CrossConflictRankView : public BaseLayer {
public:
    explicit CrossConflictRankView(CrossConflictView& parentView) : parentView_(parentView) {}

    /// Shows a grade's ranking, asking for it the first time.
    void itemClickedHandler(int64_t grade);
    /// Shows the table of a reward kind.
    void showRewards(int kind);

protected:
    void build() override;
    /// Forgets the rankings and the own guild's places, so that each showing starts from nothing.
    void onExit() override;

private:
    void showRanking(int64_t grade);
    void markShownRewards();
    void refreshRewardNotice();
    void clearRight();

    CrossConflictView& parentView_;
    std::optional<int64_t> grade_;
    std::optional<int> rewardKind_;
};
