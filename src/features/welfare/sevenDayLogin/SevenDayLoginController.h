#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class PassionServiceView;

/// The seven-day login, in the welfare hall's seven-day form and as the first tab of the server-opening
/// celebration, which it opens.
class SevenDayLoginController : public Controller<SevenDayLoginController> {
public:
    void init();
    /// What the seven-day login's page is loaded with, and what it shows first of what the client knows: the
    /// backdrop of the day that it picks. For the panels that show the page first (`PanelRules`).
    static PanelRules pageRules();

private:
    PanelOpener<PassionServiceView> panel_;
};
