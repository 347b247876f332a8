#pragma once

#include "runtime/Controller.h"
#include "runtime/time/Deadline.h"
#include "ui/windows/PanelOpener.h"

class OnlineRewardView;
struct OnlineRewardRequest;

namespace moxproto {
class m_online_reward_toc;
}  // namespace moxproto

/// Opens and closes the welfare hall, and owns the rewards for time online.
class OnlineRewardController : public Controller<OnlineRewardController> {
public:
    void init();

    static void requestOnlineRewards(const OnlineRewardRequest& request);

private:
    void m_online_reward_toc(const moxproto::m_online_reward_toc& reply);
    void takeQueryReply(const moxproto::m_online_reward_toc& reply);
    void takeFetchReply();
    /// Asks again as soon as the next reward unlocks.
    void startCountDown();

    PanelOpener<OnlineRewardView> panel_;
    Deadline countDown_;
};
