#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class FactionNpcView;
class FactionChooseView;
class FactionChangeView;

namespace moxproto {
class m_role2_faction_info_toc;
}

/// Joining and changing a faction. It keeps no faction data: the faction is the role's, the cool-down the change
/// panel's.
class FactionController : public Controller<FactionController> {
public:
    void init();

    /// 1 or 2 joins that faction; 0 joins one that the server picks, or changes to the other.
    static void m_role2_faction_tos(int factionId);
    static void m_role2_faction_info_tos();

private:
    void m_role2_faction_info_toc(const moxproto::m_role2_faction_info_toc& reply);

    PanelOpener<FactionNpcView> npc_;
    PanelOpener<FactionChooseView> choose_;
    PanelOpener<FactionChangeView> change_;
};
