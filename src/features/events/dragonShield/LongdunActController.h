#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class LongdunActPanel;

/// The dragon-shield event: its panel, and the replies of its sub-events, which the model keeps.
class LongdunActController : public Controller<LongdunActController> {
public:
    void init();

private:
    PanelOpener<LongdunActPanel> panel_;
};
