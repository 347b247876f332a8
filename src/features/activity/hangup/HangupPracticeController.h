#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class HangupPracticePanel;
namespace moxproto {
class m_lixianguaji_fetch_toc;
class m_lixianguaji_info_toc;
}  // namespace moxproto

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
    /// Keeps the offline info and shows it on the panel, when that is open.
    void lixianguaji_infoHandler(const moxproto::m_lixianguaji_info_toc& info);
    /// A claim taken: nothing is stored any more.
    void lixianguaji_fetchHandler(const moxproto::m_lixianguaji_fetch_toc& reply);
    void showOffline();

    OfflineInfo offline_;
    PanelOpener<HangupPracticePanel> panel_;
};
