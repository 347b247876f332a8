#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class BxActPanel;

/// The ice-and-snow celebration: its panel and the replies of its activities, which the model keeps.
class BxActController : public Controller<BxActController> {
public:
    void init();

private:
    PanelOpener<BxActPanel> panel_;
};
