#pragma once

#include "features/crossEvents/ContestViews.h"

namespace moxproto {
class m_cross_fighting_info_toc;
}  // namespace moxproto

/// The melee's side panel: the time left, the own score and place, the ranking and the rewards.
class CrossFightInforView : public ContestInfoView {
public:
    static constexpr Size SIZE{293, 180};

    CrossFightInforView() : ContestInfoView({.size = SIZE}) {}

    void setCrossFightInfor(const moxproto::m_cross_fighting_info_toc& info);

protected:
    void build() override;
};

/// The five seconds before the camps are regrouped; it goes by itself, or with the map.
class CrossFightCoutTimeView : public ContestCountView {
public:
    explicit CrossFightCoutTimeView(int count = 5);

protected:
    void build() override;
};

/// The melee's page in the hub.
class CrossFightView : public ContestEntryPage {
public:
    CrossFightView();
};

/// The ranking asked for during the battle, numbered by position.
class SeeCrossFightRankView : public ContestRankingView {
public:
    SeeCrossFightRankView();
};

/// The final ranking, with the places that the server gives.
class CrossFightRankView : public ContestRankingView {
public:
    CrossFightRankView();
};

/// The rewards by place and by deed; every item comes bound.
class CrossFightRewardView : public ContestRewardView {
public:
    CrossFightRewardView();
};
