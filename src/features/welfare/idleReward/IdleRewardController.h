#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class Guaji24View;
class OffLineRewardView;
class IdleClaimDialog;

namespace moxproto {
class m_offline_hang_info_toc;
}  // namespace moxproto

/// The idle play of an absent role: its record, its depot and the notice of a waiting reward, the 24-hour idle panel
/// and the idle reward panel, which opens by itself once a run after a long enough absence.
class IdleRewardController : public Controller<IdleRewardController> {
public:
    enum Fetch { FREE = 0, TRIPLE = 3 };
    enum SettingKey { BY_LEVEL = 1, LEVEL = 2, BY_GRADE = 3, GRADE = 4 };

    void init();

    static void m_offline_hang_pick_setting_tos(int key, int64_t value);
    /// The dialog that collects the idle experience; one at a time.
    static void openClaimDialog();

private:
    void m_offline_hang_info_toc(const moxproto::m_offline_hang_info_toc& reply);
    /// Once a run, after an absence of at least the tier's `panel_time`.
    void openAfterLongAbsence(int64_t offlineTime);

    PanelOpener<Guaji24View> guaji_;
    PanelOpener<OffLineRewardView> reward_;
    PanelOpener<IdleClaimDialog> claim_;
    bool autoOpened_ = false;
};
