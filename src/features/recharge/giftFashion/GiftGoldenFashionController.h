#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class GiftGoldenFashionPanel;

/// The fashion gift missions: the acts that the server sends of its own accord, the claim, the panel that opens
/// while the event's icon is on, and the red dot of its button on the main screen.
class GiftGoldenFashionController : public Controller<GiftGoldenFashionController> {
public:
    void init();

    static void m_fashion_mission_receive_tos(int64_t actId);

private:
    void updateIconList();

    PanelOpener<GiftGoldenFashionPanel> panel_;
};
