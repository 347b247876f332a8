#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class FamilyMapEnterView;

/// Opens the entry of the guild instance map.
class FamilyMapEnterController : public Controller<FamilyMapEnterController> {
public:
    void init();

private:
    PanelOpener<FamilyMapEnterView> panel_;
};
