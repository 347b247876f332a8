#pragma once

#include "base/Lifetime.h"
#include "runtime/Controller.h"
#include "runtime/time/Deadline.h"
#include "ui/windows/PanelOpener.h"

class CSFinishView;
class CSOneVsOneInfoView;
class CSOneVsOneRankView;
class Node;

namespace moxproto {
class m_cross_1v1_notify_toc;
class m_cross_1v1_state_toc;
}  // namespace moxproto

/// The cross-server 1v1 arena "跨服英雄会": its page in the hub, the side panel of its three maps, the ranking, the
/// result of each duel and the count-down before it. The server runs the contest; the client shows what it reports.
class OneVsOneController : public Controller<OneVsOneController> {
public:
    /// The hub's open request with this `data` shows the arena's page on its reward list.
    static constexpr int64_t REWARD_VIEW = 1;

    void init();

    /// Takes the count-down before a duel off the screen; nothing when none runs.
    void removeFightCountDown();

private:
    /// On the wait map the stage, the rankings and the wait are asked for, so that the side panel fills
    /// after a reconnect as well as on a first arrival.
    static void askWhereTheContestStands();
    void changedMap();
    void m_cross_1v1_notify_toc(const moxproto::m_cross_1v1_notify_toc& reply);
    void m_cross_1v1_state_toc(const moxproto::m_cross_1v1_state_toc& reply);
    void showFightCountDown(int64_t startTime);

    PanelOpener<CSOneVsOneInfoView> hud_;
    PanelOpener<CSOneVsOneRankView> rank_;
    PanelOpener<CSFinishView> finish_;
    Handle<Node> countDown_;
    Deadline fight_;
    /// Whether the side panel was last built on the wait map; empty off the arena's maps.
    std::optional<bool> hudOnWaitMap_;
};
