#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

namespace moxproto {
class m_race_start_toc;
class m_race_notify_toc;
class m_war_terminator_info_toc;
}  // namespace moxproto

class MiJingShiLianView;
class MiJingShiLianInfoView;
class BattleOfHonorInfoView;
class CountDownTimeView;
class SeeMjslRankView;
class MjslRankView;

/// The races on their own maps, the secret-realm trial and the honour battle: the entry page, the side panels of
/// their maps, the honour battle's count before the fight, the notices and the two rankings.
class MiJingShiLianController : public Controller<MiJingShiLianController> {
public:
    void init();

    /// The honour battle's count before the fight, if it shows.
    CountDownTimeView* countDown() const;
    void removeCountDownTimeView();

private:
    void m_race_start_toc(const moxproto::m_race_start_toc& start);
    void m_race_notify_toc(const moxproto::m_race_notify_toc& notice);
    void m_war_terminator_info_toc(const moxproto::m_war_terminator_info_toc& info);

    PanelOpener<MiJingShiLianView> entry_;
    PanelOpener<MiJingShiLianInfoView> trialPanel_;
    PanelOpener<BattleOfHonorInfoView> honourPanel_;
    PanelOpener<CountDownTimeView> countDown_;
    PanelOpener<SeeMjslRankView> liveRanking_;
    PanelOpener<MjslRankView> finalRanking_;
};
