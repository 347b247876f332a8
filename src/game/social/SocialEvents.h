#pragma once

#include <string>

#include "runtime/events/EventArgs.h"

namespace moxproto {
class m_friend_list_toc;
}

// What a player may ask about another role, wherever its name is shown, and the news of the player's friends and team.

struct OtherRole {
    int64_t role_id = 0;
    std::string role_name{};
    /// The player has confirmed already.
    bool openSure = false;
    /// A look-up only fetches the role's details.
    bool isNotOpenRolePanel = false;
};
struct TeamInvitation {
    int64_t role_id = 0;
    int64_t team_id = 0;
};
struct TeamApplication {
    int op_type = 1;
    int64_t role_id = 0;
    int64_t apply_id = 0;
};
struct TeamCreation {
    int64_t role_id = 0;  ///< the leader: the player's own role
};
/// The chat panel's tab for private talk, as the `index` of its open request.
inline constexpr int CHAT_TAB_PRIVATE = 5;
struct ChatViewOptions {
    // The private partner. A name without an id is none.
    int64_t role_id = 0;
    std::string role_name{};
    /// Goes into the input box.
    std::string copy_name{};
};
/// The mail panel's channels, as the `defaultchannel` of its open request.
inline constexpr int MAIL_CHANNEL_INBOX = 1;
inline constexpr int MAIL_CHANNEL_WRITE = 2;
/// What the mail panel opens on: the inbox (with a letter shown) or a letter to write to a role.
struct MailTo {
    int defaultchannel = MAIL_CHANNEL_INBOX;
    /// The role to write to, on the writing channel.
    std::string name{};
    /// The letter to show, on the inbox; 0 shows the newest.
    int64_t id = 0;
};
struct FamilyApplication {
    std::string family_id;
};

DECLARE_EVENT(REQUEST_LOOKUP_PLAYER, OtherRole);
/// The details of the role last looked up, in SocialModel.
FEATURE_EVENT(PANEL, OPEN_CLOSE_OTHER_ROLE_VIEW);
DECLARE_EVENT(REQUEST_ADD_FRIEND, OtherRole);
DECLARE_EVENT(REQUEST_ADD_BLACK, OtherRole);
DECLARE_EVENT(REQUEST_DELETE_FRIEND, OtherRole);
DECLARE_EVENT(REQUEST_TEAM_INVITE, TeamInvitation);
DECLARE_EVENT(REQUEST_TEAM_APPLY, TeamApplication);
DECLARE_EVENT(REQUEST_TEAM_CREATE, TeamCreation);
DECLARE_EVENT(REQUEST_FAMILY_APPLY, FamilyApplication);
/// The player's lists of roles have come; SocialModel holds them already.
DECLARE_EVENT(M_FRIEND_LIST_TOC, moxproto::m_friend_list_toc);
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_CHAT_VIEW, ChatViewOptions);
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_MAIL_VIEW, MailTo);
DECLARE_PANEL_OPTIONS(OPEN_FLOWER_ACTIVITY_VIEW, OtherRole);
DECLARE_PANEL_OPTIONS(OPEN_CLOSE_HORCRUX_SHARE_VIEW, OtherRole);
