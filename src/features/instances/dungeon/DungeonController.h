#pragma once

#include "runtime/Controller.h"

namespace moxproto {
class m_copy_enter_toc;
class m_copy_monster_toc;
class m_copy_progress_toc;
class m_copy_quit_toc;
class m_copy_reward_toc;
class m_copy_sweep_toc;
}  // namespace moxproto

/// Carries the role into and out of instances, keeps DungeonModel current and drives the in-map panels. The messages
/// that several dungeons share are in DungeonMessages.cpp; each dungeon's own are in its own controller.
class DungeonController : public Controller<DungeonController> {
public:
    void init();

    static void requestInfoFBEnterNum();
    static void requestEnterFB(int64_t mapId);
    /// Leaves the current map in the way that its kind asks for.
    static void requestQuitFB();
    static void requestReward(int rewardType);

    static void requestGuajiNumInfo();

private:
    void initSharedMessages();
    void changeMapHandler();

    void m_copy_progress_toc(const moxproto::m_copy_progress_toc& reply);
    void m_copy_enter_toc(const moxproto::m_copy_enter_toc& reply);
    void m_copy_sweep_toc(const moxproto::m_copy_sweep_toc& reply);
    void m_copy_monster_toc(const moxproto::m_copy_monster_toc& kill);
    void m_copy_quit_toc(const moxproto::m_copy_quit_toc& reply);
    void m_copy_reward_toc(const moxproto::m_copy_reward_toc& reply);
};
