#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class CrossFightInforView;
class CrossFightRankView;
class CrossFightRewardView;
class SeeCrossFightRankView;

namespace moxproto {
class m_cross_fighting_info_toc;
class m_cross_fighting_rank_toc;
}  // namespace moxproto

/// The cross-server melee battlefield: its page in the hub, the side panel of its map, the regrouping count, and its
/// rankings and reward preview.
class CrossFightController : public Controller<CrossFightController> {
public:
    void init();

private:
    void m_cross_fighting_info_toc(const moxproto::m_cross_fighting_info_toc& reply);
    void m_cross_fighting_rank_toc(const moxproto::m_cross_fighting_rank_toc& reply);

    PanelOpener<CrossFightInforView> hud_;
    PanelOpener<SeeCrossFightRankView> seeRank_;
    PanelOpener<CrossFightRankView> rank_;
    PanelOpener<CrossFightRewardView> reward_;
};
