#pragma once

#include <cstdint>

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class LevelNoticePanel;
class LevelRewardView;

namespace moxproto {
class m_gift_level_toc;
}  // namespace moxproto

/// The gifts of the role's levels: the level reward pop-up, which the server opens and closes, and the level notice,
/// which presents the next gift and claims it once the role has reached its level. Both float over the panels.
class LevelRewardController : public Controller<LevelRewardController> {
public:
    void init();

    /// 1 claims the notice's gift, 2 the level reward.
    static void requestGiftLevel(int type);

private:
    void m_gift_level_toc(const moxproto::m_gift_level_toc& reply);
    void roleLevelChangedHandler();
    /// Presents, claims or closes the notice's gift as the role's level asks.
    void runNoticeStep();

    PanelOpener<LevelRewardView> reward_;
    PanelOpener<LevelNoticePanel> notice_;
};
