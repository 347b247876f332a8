#pragma once

#include "runtime/Controller.h"

struct OtherRole;
struct TeamApplication;
struct TeamInvitation;

/// Keeps SocialModel current and sends what the player asks of other roles wherever their names are shown: to
/// befriend or block one, to make a team, to invite one or ask to join. The look at another role's details and the
/// mail have no panel in this client, so REQUEST_LOOKUP_PLAYER and OPEN_CLOSE_MAIL_VIEW find nobody and say so.
class SocialController : public Controller<SocialController> {
public:
    void init();

    static void m_friend_list_tos();
    static void m_team_info_tos();

private:
    static void deleteFriend(const OtherRole& role);
    static void inviteToTeam(const TeamInvitation& invitation);
    static void applyToTeam(const TeamApplication& application);
};
