#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class DaBaoOutlineView;

/// The field-boss outline: opens and closes it, never beside the treasure-map directory, keeps its list following the
/// boss hall's field-boss records, and asks the server for those records for any feature.
class DaBaoOutlineController : public Controller<DaBaoOutlineController> {
public:
    void init();

private:
    PanelOpener<DaBaoOutlineView> panel_;
};
