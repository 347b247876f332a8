#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class GodStoneExchangePanel;
class GodStonePanel;

/// The jade stone panel, the god-stone exchange, and the upgrade request of every upgradable wear position (the jade
/// stone, the soul bead).
class GodStoneController : public Controller<GodStoneController> {
public:
    void init();

    /// `op` 1 pays ingots with the essence gathered, 2 diamonds for the essence missing.
    static void m_equip_upgrade_request_tos(int64_t kind, int op = 1);

private:
    PanelOpener<GodStonePanel> panel_;
    PanelOpener<GodStoneExchangePanel> exchange_;
};
