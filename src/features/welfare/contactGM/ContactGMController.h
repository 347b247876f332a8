#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class ContactGMView;

/// Reports of suggestions, problems and complaints to the game's designers, at most one per cool-down.
class ContactGMController : public Controller<ContactGMController> {
public:
    void init();

private:
    PanelOpener<ContactGMView> panel_;
};
