#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class CarnivalView;

/// The carnival "精彩狂欢": its window, the replies of its activities, and the double recharges of the recharge panel.
class CarnivalController : public Controller<CarnivalController> {
public:
    void init();

    /// Asks for the double recharges while the carnival runs; otherwise forgets them.
    static void checkDoubleInfo();

private:
    PanelOpener<CarnivalView> panel_;
};
