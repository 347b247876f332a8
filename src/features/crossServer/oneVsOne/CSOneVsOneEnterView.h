#pragma once

#include <optional>

#include "proto/cross_1v1.pb.h"
#include "ui/windows/BaseLayer.h"

class UIButton;

/// The arena's page in the hub, "英雄会": the entry page, or the bracket and the rewards.
class CSOneVsOneEnterView : public BaseLayer {
public:
    explicit CSOneVsOneEnterView(const OpenCloseRequest& request);

    void showEnterView();
    void showRankView();

protected:
    void build() override;

private:
    bool isRewardView_;
};

/// The entry page: the top three of the last contest, the rules, the way in and the rewards.
class CSOneVsOneEntryPage : public BaseLayer {
public:
    explicit CSOneVsOneEntryPage(CSOneVsOneEnterView& parent) : parent_(parent) {}

protected:
    void build() override;

private:
    void showTopThree(const moxproto::m_cross_1v1_reward_info_toc& info);

    CSOneVsOneEnterView& parent_;
};

/// The knock-out bracket round by round, and the reward of every place with the claim.
class CSOneVsOneView : public BaseLayer {
public:
    CSOneVsOneView(CSOneVsOneEnterView& parent, bool isRewardView) : parentView_(parent), isRewardView_(isRewardView) {}

    /// Shows the reward list; nothing while it is shown.
    void createRewardLayer();
    /// Shows the pairings of a round tab, 1 the final to 4 the round of sixteen.
    void itemClickedHandler(int index);

protected:
    void build() override;

private:
    void buildRoundTabs();
    void applyRewardInfo();
    void clearRight();

    CSOneVsOneEnterView& parentView_;
    bool isRewardView_;
    std::optional<int> m_nCurSelTableIndex;
    bool showsRewards_ = false;
};
