#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class OpenServerActView;
class RechargeTips;
class RewardTips;

namespace moxproto {
class m_open_server_act_fetch_toc;
class m_open_server_act_reward_toc;
class m_open_server_act_version_toc;
}  // namespace moxproto

/// The activities of a new server's first week: asks for what the main screen needs on entering the world, sends the
/// requests of the panel and its tabs, keeps the replies in `OpenServerActModel`, and opens the panel and its two tips.
/// It also shows the toasts of the claims, as the welfare hall leaves them to it.
class OpenServerActController : public Controller<OpenServerActController> {
public:
    void init();

    static void m_open_server_act_info_tos(int64_t type);
    /// A claim of the entry `id` of that type, or a purchase of the limited sale.
    void m_open_server_act_reward_tos(int64_t type, int64_t id, bool isSale = false);
    static void m_copy_open_activity_enter_tos(int64_t mapId);
    /// For the recharge features: the model keeps the answer by `pay_gold`.
    static void m_open_server_act_rebate_tos();

    /// Asks for the limited sale and the cumulative recharge, inside the first week.
    static void gameEnterHandler();

    bool isPanelOpen() const { return panel_.isOpen(); }

private:
    void m_open_server_act_fetch_toc(const moxproto::m_open_server_act_fetch_toc& reply);
    void m_open_server_act_reward_toc(const moxproto::m_open_server_act_reward_toc& reply);
    void m_open_server_act_version_toc(const moxproto::m_open_server_act_version_toc& reply);

    PanelOpener<OpenServerActView> panel_;
    PanelOpener<RechargeTips> rechargeTips_;
    PanelOpener<RewardTips> rewardTips_;
    /// A purchase of the limited sale waits for its reply.
    bool isSale_ = false;
    bool versionKnown_ = false;
};
