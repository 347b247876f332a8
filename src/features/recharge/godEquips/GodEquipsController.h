#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class GodEquipsView;

/// Opens and closes the god-equipment sale window.
class GodEquipsController : public Controller<GodEquipsController> {
public:
    void init();

private:
    PanelOpener<GodEquipsView> panel_;
};
