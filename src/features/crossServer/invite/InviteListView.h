#pragma once

#include "features/crossServer/CrossServerHooks.h"
#include "ui/windows/BasePanel.h"

/// The friends or guild members whom the leader of a 3v3 team may invite: online, of level 120 or more.
class InviteListView : public BasePanel {
public:
    InviteListView() : BasePanel({.style = 2}) {}

protected:
    void build() override;

private:
    enum Tab { FRIENDS = 1, GUILD = 2 };

    void placeTabs();
    void choose(Tab tab);
    void show(std::vector<GuildMemberRecord> players);

    std::optional<Tab> chosen_;
};
