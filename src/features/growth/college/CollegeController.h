#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class CollegeView;

/// The college's state on entering the world, its raises, its panel, and the red dots of the college and of the
/// special rings.
class CollegeController : public Controller<CollegeController> {
public:
    void init();

private:
    PanelOpener<CollegeView> panel_;
};
