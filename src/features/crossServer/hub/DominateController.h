#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class DominateView;
class QuanMingKuaFuView;

namespace moxproto {
class m_godswar_cd_toc;
}  // namespace moxproto

/// Opens the hub "全民跨服" and the dominate panel "称霸天下", and keeps the god war's cool-down.
class DominateController : public Controller<DominateController> {
public:
    void init();
    static void m_godswar_cd_tos();

private:
    /// Every map entry closes the dominate panel.
    void onMapEnterHandler();

    PanelOpener<QuanMingKuaFuView> hub_;
    PanelOpener<DominateView> dominate_;
};
