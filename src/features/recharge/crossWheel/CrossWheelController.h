#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class CrossWheelView;

/// The lucky wheel that all servers share: its panel and the replies that fill it. Replies that come while the panel
/// is closed are dropped, as the panel asks for everything again when it opens.
class CrossWheelController : public Controller<CrossWheelController> {
public:
    void init();

    /// True while the panel exists: the bag leaves the flying of gained goods to the wheel then.
    bool isExistView() const { return panel_.isOpen(); }

    /// From an accepted draw until its result has been shown, a draw has failed, or the panel has gone. Other
    /// features hold back their pop-ups meanwhile.
    bool isrunning = false;

private:
    PanelOpener<CrossWheelView> panel_;
};
