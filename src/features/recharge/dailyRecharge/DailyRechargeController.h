#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

namespace moxproto {
class m_today_recharge_act_info_toc;
}

class DailyRechargeView;
class RechargeFangSongView;
class RechargeSingleView;

/// Today's recharge gifts, the recharge give-away and the single-payment rewards: their panels and replies, and the
/// record of today's recharge that the activity hall and the boss hall read.
class DailyRechargeController : public Controller<DailyRechargeController> {
public:
    void init();

private:
    void m_today_recharge_act_info_toc(const moxproto::m_today_recharge_act_info_toc& reply);
    void openDailyRecharegeView();

    PanelOpener<DailyRechargeView> daily_;
    PanelOpener<RechargeFangSongView> fangSong_;
    PanelOpener<RechargeSingleView> single_;
    /// Set from the start, so that the first gifts of a run open the panel as if asked for.
    bool openRequested_ = true;
};
