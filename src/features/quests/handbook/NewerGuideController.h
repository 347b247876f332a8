/*
 * Holds the opener of the handbook panel; the view's type is only declared here, and the .cpp
 * includes it in full.
 */
#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class NewerGuideView;

/// Opens the newcomer's handbook.
class NewerGuideController : public Controller<NewerGuideController> {
public:
    void init();

private:
    PanelOpener<NewerGuideView> panel_;
};
