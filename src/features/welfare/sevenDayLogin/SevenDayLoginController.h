#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class PassionServiceView;

/// The seven-day login, in the welfare hall's seven-day form and as the first tab of the server-opening
/// celebration, which it opens.
class SevenDayLoginController : public Controller<SevenDayLoginController> {
public:
    void init();

private:
    PanelOpener<PassionServiceView> panel_;
};
