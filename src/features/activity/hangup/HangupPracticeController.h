#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class HangupPracticePanel;

/// What the client hears of idle practice done while the player was away. Its open event leads to the NPC's panel of
/// idle experience, where the stored experience is claimed.
class HangupPracticeController : public Controller<HangupPracticeController> {
public:
    struct OfflineInfo {
        int64_t time = 0;     ///< seconds of idle practice while offline
        int64_t giftnum = 0;  ///< stored experience
    };

    void init();

    /// Claims the offline idle experience.
    static void fetchHandler();
    const OfflineInfo& offlineInfo() const { return offline_; }
    /// The panel of the idle practice, which no screen opens by itself.
    void openPanel() { panel_.open(); }

private:
    void showOffline();

    OfflineInfo offline_;
    PanelOpener<HangupPracticePanel> panel_;
};
