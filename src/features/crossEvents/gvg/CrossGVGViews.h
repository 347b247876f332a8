#pragma once

#include "features/crossEvents/ContestViews.h"

namespace moxproto {
class m_cross_gvg_info_toc;
}  // namespace moxproto

/// The flag battle's side panel: the time left, the own guild's score and place, the flags, the ranking and the
/// rewards. A ranking asked for here opens when it comes.
class CrossGVGInforView : public ContestInfoView {
public:
    static constexpr Size SIZE{293, 240};

    CrossGVGInforView() : ContestInfoView({.size = SIZE}) {}

    void setCrossFightInfor(const moxproto::m_cross_gvg_info_toc& info);

protected:
    void build() override;
};

/// The flag battle's page in the hub.
class CrossGVGView : public ContestEntryPage {
public:
    CrossGVGView();
};

/// The guild ranking asked for during the battle, numbered by position.
class CheckOutCrossGVGRankView : public ContestRankingView {
public:
    CheckOutCrossGVGRankView();
};

/// The final guild ranking: its first ten.
class CrossGVGRankView : public ContestRankingView {
public:
    CrossGVGRankView();
};

/// The rewards by place and by deed, bound as the item table says.
class CrossGVGLookRewardView : public ContestRewardView {
public:
    CrossGVGLookRewardView();
};
