#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class KFEscortCountdown;
class Markup;
class KFEscortFinishView;
class KFEscortGetView;
class KFEscortInfoView;
class KFEscortRankInfoView;
class KFEscortRewardView;
class KFEscortView;

namespace moxproto {
class m_cross_yabiao_end_toc;
class m_cross_yabiao_info_toc;
class m_cross_yabiao_monster_info_toc;
class m_cross_yabiao_rob_notice_toc;
}  // namespace moxproto

/// The cross-server escort on its map: the carts, the hand-ins, the robberies, the ranks and the count-down.
class KFEscortController : public Controller<KFEscortController> {
public:
    enum EndOperation { HAND_IN = 1, GIVE_UP = 2 };

    void init();

    static void m_cross_yabiao_info_tos();
    static void m_cross_yabiao_start_tos(int cartType, int64_t startNpcId);
    static void m_cross_yabiao_end_tos(int operation, int64_t npcId);
    /// Hands the cart in at an NPC.
    static void m_cross_yabiao_end_succ(int64_t npcId);
    /// Gives the cart up.
    static void m_cross_yabiao_end_fail();
    static void m_cross_yabiao_monster_info_tos();
    /// Asks for the personal ranking; no panel of the escort asks it.
    static void m_cross_yabiao_rank_tos();

private:
    void m_cross_yabiao_monster_info_toc(const moxproto::m_cross_yabiao_monster_info_toc& reply);
    void m_cross_yabiao_info_toc(const moxproto::m_cross_yabiao_info_toc& reply);
    void m_cross_yabiao_end_toc(const moxproto::m_cross_yabiao_end_toc& reply);
    void m_cross_yabiao_rob_notice_toc(const moxproto::m_cross_yabiao_rob_notice_toc& reply);
    void changeMapEntryFunc();
    void openCloseKFEscortInfoView();
    void showAlert(const Markup& text, Handle<Node>& kept);

    PanelOpener<KFEscortView> activity_;
    PanelOpener<KFEscortRewardView> rewards_;
    PanelOpener<KFEscortRankInfoView> ranking_;
    PanelOpener<KFEscortGetView> carts_;
    PanelOpener<KFEscortFinishView> finish_;
    PanelOpener<KFEscortInfoView> hud_;
    PanelOpener<KFEscortCountdown> countdown_;
    Handle<Node> successAlert_, robAlert_;
    bool inMap_ = false;
};
