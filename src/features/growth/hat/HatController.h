#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class HatPanel;
namespace moxproto {
class m_hat_upgrade_toc;
}

/// The hat's pushes and the replies of its cultivation, and its window.
class HatController : public Controller<HatController> {
public:
    void init();

private:
    /// Lets the open panel's automatic cultivation go on, or stops it on a refusal.
    void m_hat_upgrade_toc(const moxproto::m_hat_upgrade_toc& reply);

    PanelOpener<HatPanel> panel_;
};
