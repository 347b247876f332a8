#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class HongbaoTequanPanel;

/// The red-envelope privilege: the pushes that describe it, the claim, the panel from level 80 and the red dot of its
/// main-screen icon.
class HongbaoTequanController : public Controller<HongbaoTequanController> {
public:
    void init();

    static void m_hongbao_tequan_fetch_tos(int32_t id);

private:
    PanelOpener<HongbaoTequanPanel> panel_;
};
