#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Singleton.h"
#include "game/social/SocialEvents.h"
#include "proto/friend.pb.h"
#include "ui/model/BaseModel.h"

namespace moxproto {
class m_role_lookup_toc;
class m_team_info_toc;
class m_team_list_toc;
}  // namespace moxproto

/// The roles that the player knows: the friends and the blacklist, and the members of the role's team. Watch it whole
/// for the lists of roles; `team_member_list` tells of the team.
class SocialModel : public BaseModel, public Singleton<SocialModel> {
public:
    using FriendRecord = moxproto::p_friend;
    enum FriendType { FRIEND = 1, BLACKLIST = 2 };

    struct TeamMember {
        int64_t role_id = 0;
        bool is_leader = false;
        std::string role_name;
        int level = 0;
        int category = 1;
    };
    /// A team of another role that the role may join.
    struct TeamOffer {
        int64_t team_id = 0;
        int64_t leader_id = 0;
        std::string leader_name;
        int leader_level = 0;
        int member_count = 0;
    };

    /// In the server's order.
    std::vector<FriendRecord> getFriendListByType(int type) const;
    bool isOnBlacklist(int64_t roleId) const;
    void setFriendList(const moxproto::m_friend_list_toc& reply);

    /// The role that the player looked up last, as the server described it; none before the first answer.
    const moxproto::m_role_lookup_toc* lookedUp() const { return lookedUp_.get(); }
    void setLookedUp(const moxproto::m_role_lookup_toc& reply);
    Signal<> looked_up;

    /// The leader first; empty without a team.
    const std::vector<TeamMember>& getTeamMemberList() const { return teamMembers_; }
    void setTeamInfo(const moxproto::m_team_info_toc& reply);
    Signal<> team_member_list;

    /// The teams that the role may join, as the server listed them last; a team that the role has joined since counts
    /// the members that its news of the team names.
    const std::vector<TeamOffer>& getTeamOffers() const { return teamOffers_; }
    void setTeamOffers(const moxproto::m_team_list_toc& reply);
    Signal<> team_list;

private:
    std::vector<FriendRecord> friends_;
    std::vector<TeamMember> teamMembers_;
    std::vector<TeamOffer> teamOffers_;
    std::shared_ptr<const moxproto::m_role_lookup_toc> lookedUp_;
};
