#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class JuHuaSuanPanel;

/// The group-bargain sale: its window, which opens only while its main-screen icon is on, and its record.
class JuhuasuanController : public Controller<JuhuasuanController> {
public:
    void init();

private:
    PanelOpener<JuHuaSuanPanel> panel_;
};
