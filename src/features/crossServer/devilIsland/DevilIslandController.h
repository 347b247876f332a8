#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class CsWanmoRizAvoBossView;
class CsWanmoShenyuanFbView;
class WanMoDaoFbMsgView;

/// The side panels of the devil island's maps, fed by the server's reports.
class DevilIslandController : public Controller<DevilIslandController> {
public:
    void init();

private:
    PanelOpener<WanMoDaoFbMsgView> island_;
    PanelOpener<CsWanmoShenyuanFbView> abyss_;
    PanelOpener<CsWanmoRizAvoBossView> thunder_;
};
