#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class JieRiSkinSellView;

/// The festival skin sales "节日时装售卖": two independent sales, each behind its own icon; one panel at a time.
class JieRiSellController : public Controller<JieRiSellController> {
public:
    void init();

private:
    /// Whether the request opens the panel: a sale whose icon is on, in place of the other sale's panel.
    bool mayOpen(const OpenCloseRequest& request);

    PanelOpener<JieRiSkinSellView> panel_;
    int64_t openType_ = 0;
};
