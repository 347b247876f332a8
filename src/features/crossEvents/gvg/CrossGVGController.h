#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class CheckOutCrossGVGRankView;
class CrossGVGInforView;
class CrossGVGLookRewardView;
class CrossGVGRankView;

namespace moxproto {
class m_cross_gvg_info_toc;
class m_cross_gvg_rank_toc;
}  // namespace moxproto

/// The cross-server guild flag battle: its page in the hub, the side panel of its map, the flags on the map panel,
/// and its rankings and reward preview.
class CrossGVGController : public Controller<CrossGVGController> {
public:
    void init();

private:
    void m_cross_gvg_info_toc(const moxproto::m_cross_gvg_info_toc& reply);
    void m_cross_gvg_rank_toc(const moxproto::m_cross_gvg_rank_toc& reply);
    void fillHooks();

    PanelOpener<CrossGVGInforView> hud_;
    PanelOpener<CheckOutCrossGVGRankView> checkRank_;
    PanelOpener<CrossGVGRankView> endRank_;
    PanelOpener<CrossGVGLookRewardView> reward_;
};
