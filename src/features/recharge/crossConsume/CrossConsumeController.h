#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class CrossConsumeView;

/// The cross-server consumption event: its panel, its replies, the main-screen icon's red dot and the hall of fame
/// in the cross-server hub.
class CrossConsumeController : public Controller<CrossConsumeController> {
public:
    void init();

private:
    PanelOpener<CrossConsumeView> panel_;
};
