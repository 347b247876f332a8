#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class FamilyDecree;

/// Opens the token upgrade for a guild member who wears both tokens.
class FamilyDecreeController : public Controller<FamilyDecreeController> {
public:
    void init();

private:
    PanelOpener<FamilyDecree> panel_;
};
