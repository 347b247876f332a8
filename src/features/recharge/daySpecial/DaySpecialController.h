#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class DaySpecialView;

/// The daily discount shops: their lists, which the shop passes on, the one-key purchase and the panel.
class DaySpecialController : public Controller<DaySpecialController> {
public:
    void init();

    static void requestDaySpecialItem(int64_t shopId);
    static void requestOneKeyBuy(int64_t shopId);

private:
    PanelOpener<DaySpecialView> panel_;
};
