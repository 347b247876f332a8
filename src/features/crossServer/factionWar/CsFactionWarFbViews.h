#pragma once

#include "game/widgets/sidePanel/FbBaseView.h"

namespace moxproto {
class m_cross_faction_rank_toc;
}  // namespace moxproto

/// The faction war's bar across the top of its map: the totals, the counts of each side and the two count-downs.
class CsFactionWarFbTopView : public BaseLayer {
protected:
    void build() override;

private:
    void tick();

    Timer timer_;
    int ticks_ = 1;
};

/// The side panel of the faction war's map: the players by contribution.
class CsFactionWarFbInfoView : public FbBaseView {
protected:
    void build() override;

private:
    /// The own contribution and the list, from the last ranking; an empty one changes nothing.
    void updateRank(const moxproto::m_cross_faction_rank_toc& rank);
};

/// The faction war's page: the rules, the weekly times, the reward preview and the way in.
class CsFactionWarView : public BaseLayer {
protected:
    void build() override;
};
