#pragma once

#include "runtime/Controller.h"

/// Turns the keyboard's news into events, and Android's back key into the question whether to leave.
class ControllerManager : public Controller<ControllerManager> {
public:
    void init();

private:
    void onHandleBackExit(int keyCode);
};
