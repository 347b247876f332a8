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

/// Carries the role into and out of instances, keeps DungeonModel current and gives the in-map panels their cues of
/// progress (the scene opens and closes them with their maps, `MapPanels`). The messages
/// that several dungeons share are in DungeonMessages.cpp; each dungeon's own are in its own controller.
class DungeonController : public Controller<DungeonController> {
public:
    void init();

    static void requestInfoFBEnterNum();
    static void requestEnterFB(int64_t mapId);
    /// Leaves the current map in the way that its kind asks for. Cross-server and realm maps, and instances of a kind
    /// that it does not know, are left to their own features: then it does nothing.
    static void requestQuitFB();
    /// The main screen's leave button: the same, but a map that it would leave alone is left all the same, an
    /// instance by the general instance quit, which the server answers, and an unknown map for the main city.
    static void leaveByButton();
    static void requestReward(int rewardType);

    static void requestGuajiNumInfo();

private:
    /// What requestQuitFB does; false when it did nothing.
    static bool quitCurrentMap();
    void initSharedMessages();
    static void forgetTheMapLeft(int64_t mapId);

    void m_copy_progress_toc(const moxproto::m_copy_progress_toc& reply);
    void m_copy_enter_toc(const moxproto::m_copy_enter_toc& reply);
    void m_copy_sweep_toc(const moxproto::m_copy_sweep_toc& reply);
    void m_copy_monster_toc(const moxproto::m_copy_monster_toc& kill);
    void m_copy_quit_toc(const moxproto::m_copy_quit_toc& reply);
    void m_copy_reward_toc(const moxproto::m_copy_reward_toc& reply);
};
