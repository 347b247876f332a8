#pragma once

#include "base/Geometry.h"
#include "base/Signal.h"
#include "runtime/Controller.h"

namespace moxproto {
class m_map_enter_toc;
class m_map_change_map_toc;
class m_map_transfer_toc;
class m_map_option_toc;
}  // namespace moxproto

/// The state and the messages behind SceneModule, which is what features call.
class SceneController : public Controller<SceneController> {
public:
    void init();

    void requestEntry(int64_t mapId);
    /// Sends a request that moves the role, who then stands still for the answer.
    void requestMove(const ProtoManager::Message& request);
    bool isChangingMap() const { return awaitingMove_.running(); }
    bool hasEntered() const { return hasEntered_; }

    /// With the round trip in milliseconds.
    Signal<int> netStatusChanged;

private:
    void linkConnection();
    void followSettings();
    void applySettings();

    void m_map_enter_toc(const moxproto::m_map_enter_toc& reply);
    void m_map_change_map_toc(const moxproto::m_map_change_map_toc& reply);
    void m_map_transfer_toc(const moxproto::m_map_transfer_toc& reply);
    void m_map_option_toc(const moxproto::m_map_option_toc& option);
    void announceEntry(bool transferred);
    void checkSafeArea();

    Timer heartbeat_, awaitingMove_;
    std::optional<bool> inSafeArea_;
    bool hasEntered_ = false;
    bool loggingIn_ = false;
};
