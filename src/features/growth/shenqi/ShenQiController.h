#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class ShenQiZheKouBuyView;
class ShenQiSystemOpenView;

/// The divine artifact: its state asked for on entering the world, the red dot and tier that other features read, the
/// way out of its instances, the discount pop-ups of its shops and the shows that it plays over everything.
class ShenQiController : public Controller<ShenQiController> {
public:
    void init();

private:
    /// A show that cannot play answers at once; one that comes while another plays waits its turn.
    bool admitShow(const OpenCloseRequest& request);

    PanelOpener<ShenQiZheKouBuyView> discount_;
    PanelOpener<ShenQiSystemOpenView> show_;
};
