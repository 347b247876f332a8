#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class MiscActivityView;
class AlertView;

/// The festival hub: asks for the announced holiday activities, hands every holiday reply to the model, opens the hub
/// panel and the random-monster instance box, and tells the main screen and the skill bar what they show of it.
class MiscActivityController : public Controller<MiscActivityController> {
public:
    void init();

private:
    void openHub(const OpenCloseRequest& request);
    void offerRandomInstance(int64_t npcId);

    PanelOpener<MiscActivityView> hub_;
    Handle<AlertView> enterBox_;
};
