#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class CornucopiaView;

/// The cornucopia: its panel, its replies and its main-screen icon's red dot and count-down.
class CornucopiaController : public Controller<CornucopiaController> {
public:
    void init();

    static void requestInfo();
    static void requestBuy(int64_t id);
    static void requestFetch(int64_t id, int64_t day);

private:
    PanelOpener<CornucopiaView> panel_;
};
