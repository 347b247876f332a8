#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class BossRebornView;

namespace moxproto {
class m_role2_dead_toc;
class m_role2_relive_toc;
}  // namespace moxproto

enum ReliveType : int { RELIVE_IN_PLACE = 1, RELIVE_SAFE = 2 };

/// The death and the return of roles, and the dialog that offers the own role its choice.
class ReliveController : public Controller<ReliveController> {
public:
    void init();
    /// Asks to relive; for a role that is not dead it closes the dialog.
    static void toReborn(ReliveType type);

private:
    void m_role2_dead_toc(const moxproto::m_role2_dead_toc& death);
    void m_role2_relive_toc(const moxproto::m_role2_relive_toc& reply);

    PanelOpener<BossRebornView> dialog_;
};
