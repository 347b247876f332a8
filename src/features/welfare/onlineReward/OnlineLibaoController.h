#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class OnlineLibaoPanel;

/// Opens the online gifts as a panel of their own, apart from the welfare hall.
class OnlineLibaoController : public Controller<OnlineLibaoController> {
public:
    void init();

private:
    PanelOpener<OnlineLibaoPanel> panel_;
};
