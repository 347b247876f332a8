#pragma once

#include "runtime/state/DataGlobal.h"
#include "ui/windows/BaseLayer.h"

class TableCell;
class TableView;

namespace login {

/// How a server's state is shown.
struct ServerLook {
    std::string badge;
    std::string light;
    bool closed = false;
};

ServerLook lookOf(const ServerEntry& server, std::string_view newestName);
/// Fills a view of the layout "SelectServerView.place".
void showServer(BaseLayer& place, const ServerEntry& server, const ServerLook& look);
/// Hands the choice to the login screen and closes the selection.
void chooseServer(const ServerEntry& server);

}  // namespace login

/// Servers to choose from, two to a row.
class ServerTable : public BaseLayer {
public:
    ServerTable(std::vector<ServerEntry> serversInfo, std::string defaultName);

protected:
    void build() override;
    virtual void fill(TableCell& place, const ServerEntry& server);
    virtual void highlight(TableCell& /*place*/, bool /*on*/) {}
    const std::string& defaultName() const { return defaultName_; }

private:
    static void itemClickedHandler(const ServerEntry& server);

    std::vector<ServerEntry> serversInfo_;
    std::string defaultName_;
};

/// The servers on which the account has a role, with its class and level.
class ServerOwnerView : public ServerTable {
public:
    using ServerTable::ServerTable;

protected:
    void fill(TableCell& place, const ServerEntry& server) override;
    void highlight(TableCell& place, bool on) override;
};

/// The hits of a search, with their opening dates.
class ServerSearchView : public ServerTable {
public:
    using ServerTable::ServerTable;

protected:
    void fill(TableCell& place, const ServerEntry& server) override;
    void highlight(TableCell& place, bool on) override;
};
