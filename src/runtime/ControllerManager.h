#pragma once

#include "runtime/Controller.h"

/// Turns the keyboard's news into events, and the back key (Esc) into closing the top panel, or else into the
/// question whether to leave.
class ControllerManager : public Controller<ControllerManager> {
public:
    void init();

private:
    void onHandleBackExit(int keyCode);
};
