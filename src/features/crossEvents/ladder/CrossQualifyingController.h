#pragma once

#include <optional>

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class CrossQualifyingFbView;
class CrossQualifyingView;
class crossQualifyingChallengeView;
class crossQualifyingResultView;
class crossQualifyingShop;

namespace moxproto {
class m_cross_rankmatch_challenge_result_toc;
}  // namespace moxproto

/// The cross-server ranked ladder: its main panel with the drawers, the challenge of a mirror, the fight's count and
/// result, the season's change and the dan's shop.
class CrossQualifyingController : public Controller<CrossQualifyingController> {
public:
    static constexpr double RANKS_EVERY = 3600;

    void init();

    /// What the main panel needs as it opens: the dan and season, and the rankings once an hour.
    static void requestMainPanelData();

private:
    void m_cross_rankmatch_challenge_result_toc(const moxproto::m_cross_rankmatch_challenge_result_toc& reply);
    void definePanels();

    PanelOpener<CrossQualifyingView> main_;
    PanelOpener<crossQualifyingChallengeView> challenge_;
    PanelOpener<crossQualifyingResultView> result_;
    PanelOpener<crossQualifyingShop> shop_;
    PanelOpener<CrossQualifyingFbView> countdown_;
    /// On the server's clock.
    std::optional<int64_t> lastRankRequest_;
};
