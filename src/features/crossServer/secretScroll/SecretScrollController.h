#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class SecretBoxPanelView;
class SecretScrollMsgView;
class SecretScrollView;
class TreasureProgressView;

/// The secret scrolls, which lead to a treasure on the devil island's field, and the boxes of the secret-treasure map.
class SecretScrollController : public Controller<SecretScrollController> {
public:
    void init();

private:
    PanelOpener<SecretScrollView> scroll_;
    PanelOpener<SecretBoxPanelView> box_;
    PanelOpener<SecretScrollMsgView> hud_;
    PanelOpener<TreasureProgressView> dig_;
};
