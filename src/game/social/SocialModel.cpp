/*
 * Keeps the server's latest word on friends, team, joinable teams and the role looked up, and
 * tells the watchers of each. A setter replaces its data before it signals, so a watcher that
 * reads the model in its callback sees the new state. Friends and blacklist share one list and
 * differ only by the type of the record.
 */
#include "game/social/SocialModel.h"

#include "base/Containers.h"
#include "proto/role_lookup.pb.h"
#include "proto/team.pb.h"

std::vector<SocialModel::FriendRecord> SocialModel::getFriendListByType(int type) const {
    std::vector<FriendRecord> list;
    for (const FriendRecord& role : friends_) {
        if (role.type() == type) list.push_back(role);
    }
    return list;
}

bool SocialModel::isOnBlacklist(int64_t roleId) const {
    // The type is tested with the id, so a friend's record for the same role does not count.
    return findIf(friends_,
                  [&](const FriendRecord& role) { return role.roleid() == roleId && role.type() == BLACKLIST; });
}

void SocialModel::setFriendList(const moxproto::m_friend_list_toc& reply) {
    friends_.assign(reply.friend_list().begin(), reply.friend_list().end());
    notifyChanged();
}

void SocialModel::setTeamInfo(const moxproto::m_team_info_toc& reply) {
    teamMembers_.clear();
    for (const auto& member : reply.members()) {
        teamMembers_.push_back(
            {member.role_id(), member.is_leader(), member.role_name(), member.level(), member.category()});
    }
    team_member_list.emit();
    // The news of the role's own team counts its members: a listed team that it names follows.
    const int count = static_cast<int>(teamMembers_.size());
    TeamOffer* listed = findIf(teamOffers_, [&](const TeamOffer& team) { return team.team_id == reply.team_id(); });
    // A listed team with 3 members whose news names 4 is set to 4 and signalled once. An equal
    // count, an unlisted team or a team id of 0 signals nothing.
    if (reply.team_id() > 0 && listed && listed->member_count != count) {
        listed->member_count = count;
        team_list.emit();
    }
}

void SocialModel::setTeamOffers(const moxproto::m_team_list_toc& reply) {
    teamOffers_.clear();
    for (const auto& team : reply.teams()) {
        teamOffers_.push_back(
            {team.team_id(), team.leader_id(), team.leader_name(), team.leader_level(), team.member_count()});
    }
    team_list.emit();
}

void SocialModel::setLookedUp(const moxproto::m_role_lookup_toc& reply) {
    // This releases the earlier answer, so a pointer from lookedUp() must not be kept past the
    // next one.
    lookedUp_ = std::make_shared<const moxproto::m_role_lookup_toc>(reply);
    looked_up.emit();
}
