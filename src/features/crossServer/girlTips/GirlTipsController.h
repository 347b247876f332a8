#pragma once

#include "features/crossServer/girlTips/GirlTipsView.h"
#include "runtime/Controller.h"
#include "runtime/events/EventArgs.h"

DECLARE_PANEL_OPTIONS(OPEN_CLOSE_GIRL_TIPS_VIEW, GirlTip);

/// Shows a new hint on each open request; there is no closing one.
class GirlTipsController : public Controller<GirlTipsController> {
public:
    void init();
};
