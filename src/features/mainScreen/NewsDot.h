#pragma once

#include "ui/basics/RedPoint.h"

/// Shows or hides the main screen's form of the red dot, which reads "N", at a button's top right corner.
inline void showNewsDot(Node& button, bool shown) {
    ui::setRedPoint(button, shown, "N");
}
