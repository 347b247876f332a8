#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class ShengQiTipsView;
class TaoZhuangView;

/// The offers of a new server's first days in the server-opening celebration: the divine-artifact pack, the
/// king-city owner's rewards and the top-three rewards of the rankings.
class OpeningOffersController : public Controller<OpeningOffersController> {
public:
    void init();

private:
    PanelOpener<ShengQiTipsView> tips_;
    PanelOpener<TaoZhuangView> suit_;
};
