#pragma once

#include "ui/windows/BasePanel.h"

/// The friends or guild members whom the leader of a 3v3 team may invite: online, of level 120 or more.
/// A player who may be invited, from the friend list or the guild's members.
struct InviteCandidate {
    int64_t role_id = 0;
    std::string role_name;
    int64_t level = 0;
    int64_t category = 1;
    bool online = false;
};

class InviteListView : public BasePanel {
public:
    InviteListView() : BasePanel({.style = 2}) {}

protected:
    void build() override;

private:
    enum Tab { FRIENDS = 1, GUILD = 2 };

    void itemClickSelHandler(Tab tab);
    void show(std::vector<InviteCandidate> players);

    std::optional<Tab> chosen_;
};
