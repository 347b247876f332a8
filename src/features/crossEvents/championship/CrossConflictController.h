#pragma once

#include <optional>

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class CrossConflictChooseView;
class CrossConflictInfoView;
class CrossConflictInfoView2;
class CrossConflictResultView;

namespace moxproto {
class m_cross_familylol_boss_toc;
class m_cross_familylol_final_info_toc;
class m_cross_familylol_info_toc;
class m_cross_familylol_reward_toc;
}  // namespace moxproto

/// The cross-server guild championship: its requests and replies, its page in the hub, the troop choice and the
/// result of a round, and the side panels of its two battle maps.
class CrossConflictController : public Controller<CrossConflictController> {
public:
    void init();

    /// Asks for a reward, and remembers which, so that its reply clears that flag.
    static void m_cross_familylol_reward_tos(int kind);

private:
    void m_cross_familylol_info_toc(const moxproto::m_cross_familylol_info_toc& reply);
    void m_cross_familylol_boss_toc(const moxproto::m_cross_familylol_boss_toc& reply);
    void m_cross_familylol_final_info_toc(const moxproto::m_cross_familylol_final_info_toc& reply);
    void m_cross_familylol_reward_toc(const moxproto::m_cross_familylol_reward_toc& reply);
    void addHubPage();
    void fillHooks();

    PanelOpener<CrossConflictChooseView> choose_;
    PanelOpener<CrossConflictResultView> result_;
    PanelOpener<CrossConflictInfoView> battle_;
    PanelOpener<CrossConflictInfoView2> final_;
    /// The reward asked for, until its reply.
    std::optional<int> pendingReward_;
};
