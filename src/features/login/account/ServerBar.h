#pragma once

#include "base/Signal.h"
#include "features/login/servers/ServerList.h"
#include "ui/windows/BaseLayer.h"

/// The login screen's line for the chosen server. It fetches and holds the server list.
class ServerBar : public BaseLayer {
public:
    ServerBar() : BaseLayer({.layout = "log.servers"}) {}

    void requestServerList();
    /// Null until an answer has been read.
    const ServerListAnswer* serverList() const { return serverList_ ? &*serverList_ : nullptr; }
    const std::optional<ServerEntry>& getCurrentServerInfo() const { return currentServerInfo_; }

    /// Makes it the server that the next login goes to.
    void selectServer(const ServerEntry& server);
    /// The player's pick, else the server of the last login, else the list's default.
    void chooseInitialServer();
    /// Drops the list, the choice and any answer still to come.
    void forgetServers();

    /// After each answer, also a failed one.
    Signal<> answered;
    Signal<const ServerEntry&> selected;

protected:
    void build() override;

private:
    void onServerButton();
    void onServerListAnswer(const std::string& address, const std::string& body);
    void hold(ServerListAnswer answer);
    void showServer(const std::string& name, const std::string& date = "");
    void updateServerStatus(const std::string& name);

    std::optional<ServerListAnswer> serverList_;
    std::optional<ServerEntry> currentServerInfo_;
    std::optional<std::string> pickedName_;
    std::string last_slurl_;
    Owner requests_;
};
