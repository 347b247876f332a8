#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class LoginGiftPanel;

namespace moxproto {
class m_level_reward_info_toc;
}  // namespace moxproto

/// The gift that the server offers on logging in: a full window over the hidden main screen, claimed by either of
/// its buttons.
class LoginGiftController : public Controller<LoginGiftController> {
public:
    void init();
    /// Asks what gift is offered. The offer comes unasked when the role logs in, so nothing sends it yet.
    static void m_level_reward_info_tos();

private:
    void m_level_reward_info_toc(const moxproto::m_level_reward_info_toc& offer);

    PanelOpener<LoginGiftPanel> panel_;
};
