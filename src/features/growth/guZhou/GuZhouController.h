#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class GuZhouView;

/// The gu-curse, demon-seal and cut lines: their records, asked for once each line is open, their upgrade replies, the
/// window behind the cut line's opening, and the red dot of the main screen's "蛊咒" button.
class GuZhouController : public Controller<GuZhouController> {
public:
    void init();

    /// Asks for the state of each line that is open for the role.
    void checkRequestData();

private:
    /// Once the gu curse is open, level changes open nothing more.
    void askForGuZhou();

    PanelOpener<GuZhouView> panel_;
};
