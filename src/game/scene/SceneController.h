#pragma once

#include <vector>

#include "base/Geometry.h"
#include "base/Lifetime.h"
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
    /// How a move was asked for: a step onto a portal, or a teleport or map change that something sent the role on.
    enum class Departure : bool { Walked, Sent };
    /// Sends a request that moves the role, who then stands still for the answer. When the role is sent, the panels
    /// open now are left behind: on its arrival on another map those still open close, unless they stay over a map
    /// change (`PanelEntry::staysOverMapChange`). A panel opened meanwhile belongs to where the role goes, and stays.
    void requestMove(const ProtoManager::Message& request, Departure departure = Departure::Sent);
    /// Leaves the open panels behind as a teleport does, for a request of a feature's own that the server answers by
    /// moving the role.
    void leavePanelsBehind();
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
    void closePanelsLeftBehind();

    struct LeftBehind {
        int64_t mapId = 0;
        std::vector<Handle<Node>> panels;
    };

    Timer heartbeat_, awaitingMove_, leftBehindExpiry_;
    std::optional<bool> inSafeArea_;
    LeftBehind leftBehind_;
    bool hasEntered_ = false;
    bool loggingIn_ = false;
};
