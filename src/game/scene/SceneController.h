#pragma once

#include <cstdint>
#include <optional>

#include "base/Geometry.h"
#include "base/Lifetime.h"
#include "base/Signal.h"
#include "game/scene/Departure.h"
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
    /// Sends a teleport or map change of the scene's own, for which the role then stands still, leaving `departure`
    /// behind (nothing for a step onto a portal).
    void requestMove(const ProtoManager::Message& request, Departure departure);
    void changeMap(int64_t mapId, Cell cell, Departure departure);
    /// Gives the move under way what a walk that led onto its portal leaves behind.
    void leaveBehind(Departure departure);
    bool isChangingMap() const { return awaitingMove_.running(); }
    /// From a request for another map until the role stands there and the frame shows all of the new map's pictures.
    bool isLoadingMap() const;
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
    /// Something has sent the role away: the answer to the request with that key, or the arrival, ends it.
    void depart(Departure departure, std::uint32_t answer);
    void endMove();
    void leavePanelsOnArrival();

    struct Move {
        Departure departure;
        std::uint32_t answer = 0;
    };

    Timer heartbeat_, awaitingMove_, moveExpiry_;
    std::optional<bool> inSafeArea_;
    std::optional<Move> move_;
    /// The map of the last arrival, and whether it was an instance.
    int64_t mapId_ = 0;
    bool inInstance_ = false;
    bool hasEntered_ = false;
    bool loggingIn_ = false;
    int64_t arrivedAtMs_ = 0;
};
