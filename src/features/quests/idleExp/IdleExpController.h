#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class NpcActivityExpGetView;

/// The experience that the server stores for a role that idles in the main city's safe zone.
class IdleExpController : public Controller<IdleExpController> {
public:
    void init();

private:
    PanelOpener<NpcActivityExpGetView> panel_;
};
