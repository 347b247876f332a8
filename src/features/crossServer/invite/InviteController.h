#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class InviteListView;

namespace moxproto {
class m_cross_4v4_team_invite_toc;
}  // namespace moxproto

/// The invitations into a team of the cross-server 3v3 arena: the list to invite from, and the answers.
class InviteController : public Controller<InviteController> {
public:
    void init();
    static void m_cross_4v4_team_invite_tos(int64_t roleId);

private:
    void m_cross_4v4_team_invite_toc(const moxproto::m_cross_4v4_team_invite_toc& reply);

    PanelOpener<InviteListView> list_;
};
