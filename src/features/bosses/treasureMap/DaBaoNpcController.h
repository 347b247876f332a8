#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class DaBaoNpcView;

/// The treasure-map directory: opens and closes it, and never beside the field-boss outline.
class DaBaoNpcController : public Controller<DaBaoNpcController> {
public:
    void init();

private:
    PanelOpener<DaBaoNpcView> panel_;
};
