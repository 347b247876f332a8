#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class FamilyLaBaView;

/// Gives the guild panel its event-log tab and opens the guild horn.
class FamilyNoteController : public Controller<FamilyNoteController> {
public:
    void init();

private:
    PanelOpener<FamilyLaBaView> horn_;
};
