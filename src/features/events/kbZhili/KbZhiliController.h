#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class KbZhiliView;

/// Berserk power: the window of its three levels and their purchase. The main screen's side button opens it.
class KbZhiliController : public Controller<KbZhiliController> {
public:
    void init();

private:
    PanelOpener<KbZhiliView> panel_;
};
