#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/Lifetime.h"
#include "base/Singleton.h"
#include "runtime/time/TimerManager.h"

class Node;

namespace moxproto {
class m_system_heartbeat_toc;
}

/// The life of the one game-server connection: hello, heartbeat, logging in again, and what happens when it drops.
class NetManager : public Singleton<NetManager>, public Owner {
public:
    static constexpr int NET_STATUS_LOST = 9999;

    /// The scene sets this once it exists, and keeps the heartbeat of later connections (see `requestHeartBeat`).
    struct SceneLink {
        std::function<bool()> alreadyEnterGame;
        std::function<void()> resetLastNetPackage;  ///< connected: start the heartbeat
        std::function<void()> stopHeartBeat;
        std::function<void(int delay)> updateNetStatusView;
    };
    std::optional<SceneLink> scene;

    /// Filled in by the login and the phone bridges.
    struct LoginLink {
        std::function<void(const std::string& account)> sendReloginRequest;
        std::function<void()> sendQRCodeReloginRequest;
        std::function<void(const std::string& account)> loginConnect;  ///< of the QQ edition
        std::function<void()> rebootApp;                               ///< starts afresh, at the login
        std::function<void()> doLoginout;                              ///< leaves the publisher's account
    };
    LoginLink login;

    /// The account that is logged in after every connect.
    std::string currentAccount;
    /// Whether a drop is handled automatically.
    bool needautoconnect = false;

    void init();

    static bool isNetAvailbale();

    /// Connects to the server of `commonConfig()`, unless that is under way or done.
    void loginLinkServerSocket();
    /// Closes the socket for good, on the way back to the login screen.
    void stopAutoReconnect();
    /// Sends a heartbeat when more than a second has passed since the last.
    void requestHeartBeat();
    /// Whether a heartbeat has said if the server is merged; until then `GameGlobal::isMerge` is only its default.
    bool isMergeKnown() const { return mergeKnown_; }
    /// After a return from the background: watches the connection for a while and reconnects if it is down.
    void removeReconnectPanelAndConnect();

    enum class Notice : bool { No, Yes };
    void startreconnect(Notice notice = Notice::No);

    void startWaiterEffect();
    void stopWaiterEffect();

    /// The world cannot be entered again on this connection: closes it and offers the way back to the login screen,
    /// which starts afresh. Nothing of the login opens over a world that is loaded.
    void offerReturnToLogin(const std::string& text);

private:
    bool mergeKnown_ = false;
    enum class Offer { Reconnect, Restart };

    void callBackNetState(int state);
    void onConnected();
    void onDropped();
    void delayEnter();
    void m_system_heartbeat_toc(const moxproto::m_system_heartbeat_toc& reply);
    void gameNetDisconnectHandler();
    void showReconnectPanel(const std::string& text, Offer offer);
    void restart() const;

    bool connecting_ = false;
    bool reconnecting_ = false;
    bool hasConnected_ = false;
    Timer delayedLogin_;
    Timer dropHandling_;
    Handle<Node> reconnectPanel_;
    Handle<Node> spinner_;
    std::optional<std::int64_t> lastHeartBeat_;
};
