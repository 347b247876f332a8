#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class CsShenlongCountDownView;
class CsShenlongFbView;

/// The cross-server divine dragon: its page in the hub, the side panel of its maps and the count to a dragon's birth.
class CsShenlongController : public Controller<CsShenlongController> {
public:
    void init();

private:
    void onBirthCountDown(int64_t endTime);

    PanelOpener<CsShenlongFbView> hud_;
    PanelOpener<CsShenlongCountDownView> birth_;
};
