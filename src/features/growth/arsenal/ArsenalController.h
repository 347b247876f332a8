#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class ArsenalView;

/// The arsenal window behind its opening gate, and the replies to its upgrade and stone requests.
class ArsenalController : public Controller<ArsenalController> {
public:
    void init();

private:
    PanelOpener<ArsenalView> panel_;
};
