#pragma once

#include "features/login/LoginEvents.h"
#include "ui/windows/BasePanel.h"

class TableView;

/// The panel in which the player picks a server: by group of eight, among those with a role, or by search.
class SelectServerView : public BasePanel {
public:
    explicit SelectServerView(const OpenCloseRequest& request);

protected:
    void build() override;

private:
    void updateView(const ServerListContent& list);
    void addLastServerButton(const ServerEntry& server);
    void addLeftColumn();
    void addSearchBox();
    void selectGroup(int group);
    void showOwnedServers();
    void search(const std::string& words);
    void markLeftColumn(int group, bool ownerButton);

    int groupTotal() const;
    /// The numbers of a group's oldest and newest server, counted from the oldest of all.
    std::pair<int, int> groupRange(int group) const;
    std::vector<ServerEntry> lastLoginServers() const;
    const std::string& defaultName() const { return serversInfo_.front().name; }

    std::vector<ServerEntry> serversInfo_;
    int currSelectIndex_ = 0;  ///< 0 while no group is shown
    Handle<Node> content_;
};
