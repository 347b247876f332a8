#include <algorithm>

#include "devserver/core/Domain.h"
#include "devserver/domains/GoodsErrors.h"
#include "devserver/domains/ItemUse.h"
#include "devserver/domains/Roles.h"
#include "proto/team.pb.h"

namespace devserver {
namespace {

/// The roles' teams. A team's id is its leader's role id, and its members are the roles that carry that id, so the
/// teams need no state of their own. A role makes one and leads it; an application joins at once, as the leader of
/// a local team is rarely there to answer; an invitation is told to the role invited, who joins by applying, and
/// makes a team that the inviter leads if he had none; a leader who leaves breaks the team up.
class Teams : public Domain {
    static constexpr int ERR_IN_TEAM = 1;
    static constexpr int ERR_NO_TEAM = 2;
    static constexpr int ERR_TEAM_FULL = 3;
    static constexpr int ERR_NOT_ONLINE = 4;
    static constexpr int APPLY = 1;
    static constexpr size_t MOST_MEMBERS = 5;
    /// The team call's item kind, and its type in the call.
    static constexpr int64_t TEAM_CALL_KIND = 302;
    static constexpr int TEAM_CALL = 1;

    void init() override {
        on(&Teams::info);
        on(&Teams::create);
        on(&Teams::list);
        on(&Teams::apply);
        on(&Teams::invite);
        on(&Teams::leave);
        domain<ItemUse>().setEffect(TEAM_CALL_KIND, [this](const ItemUse::Use& use) { return callTeam(use); });
    }

    /// The team's other members in the world are asked to come to where the caller stands.
    int callTeam(const ItemUse::Use& use) {
        const int64_t team = teamIdOf(use.player);
        if (team <= 0) {
            *use.refusal = "你当前没有队伍";
            return ERR_GOODS_CANNOT_USE;
        }
        const auto call = domain<ItemUse>().callFrom(use.player, TEAM_CALL);
        for (Player* member : membersOf(team))
            if (member != &use.player && server().isInGame(*member)) member->send(call);
        return 0;
    }

    void info(Player& player, const moxproto::m_team_info_tos&) { player.send(teamOf(player)); }

    void create(Player& player, const moxproto::m_team_create_tos&) {
        moxproto::m_team_create_toc reply;
        if (teamIdOf(player) > 0) {
            reply.set_err_code(ERR_IN_TEAM);
            reply.set_reason("你已经在队伍中了");
            return player.send(reply);
        }
        player.send(reply);
        setTeam(player, Roles::of(player).base().role_id());
        tellMembers(teamIdOf(player));
    }

    void list(Player& player, const moxproto::m_team_list_tos&) {
        moxproto::m_team_list_toc reply;
        for (Player* leader : server().playersInGame()) {
            const int64_t team = teamIdOf(*leader);
            if (team <= 0 || team != Roles::of(*leader).base().role_id() || team == teamIdOf(player)) continue;
            moxproto::p_team_brief& brief = *reply.add_teams();
            brief.set_team_id(team);
            brief.set_leader_id(team);
            brief.set_leader_name(Roles::of(*leader).base().role_name());
            brief.set_leader_level(Roles::of(*leader).attr().level());
            brief.set_member_count(static_cast<int>(membersOf(team).size()));
        }
        player.send(reply);
    }

    void apply(Player& player, const moxproto::m_team_apply_tos& request) {
        moxproto::m_team_apply_toc reply;
        Player* member = server().findPlayer(request.role_id());
        const int64_t team = member ? teamIdOf(*member) : 0;
        if (request.op_type() != APPLY || team <= 0) {
            reply.set_err_code(ERR_NO_TEAM);
            reply.set_reason("该队伍已解散");
        } else if (teamIdOf(player) > 0) {
            reply.set_err_code(ERR_IN_TEAM);
            reply.set_reason("你已经在队伍中了");
        } else if (membersOf(team).size() >= MOST_MEMBERS) {
            reply.set_err_code(ERR_TEAM_FULL);
            reply.set_reason("队伍人数已满");
        }
        // The role is in the team, and knows it, by the time it hears the answer.
        if (reply.err_code() == 0) {
            setTeam(player, team);
            tellMembers(team);
        }
        player.send(reply);
    }

    void invite(Player& player, const moxproto::m_team_invite_tos& request) {
        moxproto::m_team_invite_toc reply;
        Player* invited = server().findPlayer(request.role_id());
        const int64_t team = teamIdOf(player) > 0 ? teamIdOf(player) : Roles::of(player).base().role_id();
        if (!invited || invited == &player || !server().isInGame(*invited)) {
            reply.set_err_code(ERR_NOT_ONLINE);
            reply.set_reason("对方不在线");
        } else if (teamIdOf(*invited) > 0) {
            reply.set_err_code(ERR_IN_TEAM);
            reply.set_reason("对方已在队伍中");
        } else if (membersOf(team).size() >= MOST_MEMBERS) {
            reply.set_err_code(ERR_TEAM_FULL);
            reply.set_reason("队伍人数已满");
        }
        player.send(reply);
        if (reply.err_code() != 0) return;
        if (teamIdOf(player) <= 0) {
            setTeam(player, team);
            tellMembers(team);
        }
        moxproto::m_team_invited_toc invitation;
        invitation.set_team_id(team);
        invitation.set_inviter_name(Roles::of(player).base().role_name());
        invited->send(invitation);
    }

    void leave(Player& player, const moxproto::m_team_leave_tos&) {
        moxproto::m_team_leave_toc reply;
        const int64_t team = teamIdOf(player);
        if (team <= 0) {
            reply.set_err_code(ERR_NO_TEAM);
            reply.set_reason("你当前没有队伍");
            return player.send(reply);
        }
        player.send(reply);
        const bool breaksUp = team == Roles::of(player).base().role_id();
        const std::vector<Player*> before = membersOf(team);
        for (Player* member : before) {
            if (breaksUp || member == &player) setTeam(*member, 0);
        }
        for (Player* member : before) member->send(teamOf(*member));
    }

    static int64_t teamIdOf(Player& player) { return Roles::of(player).base().team_id(); }

    void setTeam(Player& player, int64_t team) {
        domain<Roles>().change(player, [team](auto& role) { role.mutable_base()->set_team_id(team); });
    }

    /// The leader first, then the others in the order of their ids.
    std::vector<Player*> membersOf(int64_t team) const {
        std::vector<Player*> members;
        for (Player* player : server().players()) {
            if (teamIdOf(*player) == team) members.push_back(player);
        }
        std::ranges::stable_partition(members,
                                      [team](Player* member) { return Roles::of(*member).base().role_id() == team; });
        return members;
    }

    void tellMembers(int64_t team) {
        for (Player* member : membersOf(team)) member->send(teamOf(*member));
    }

    moxproto::m_team_info_toc teamOf(Player& player) const {
        moxproto::m_team_info_toc reply;
        const int64_t team = teamIdOf(player);
        if (team <= 0) return reply;
        reply.set_team_id(team);
        for (Player* member : membersOf(team)) {
            const moxproto::p_role_detail& role = Roles::of(*member);
            moxproto::p_team_member& entry = *reply.add_members();
            entry.set_role_id(role.base().role_id());
            entry.set_role_name(role.base().role_name());
            entry.set_level(role.attr().level());
            entry.set_category(role.attr().category());
            entry.set_is_leader(role.base().role_id() == team);
        }
        return reply;
    }
};

DEVSERVER_DOMAIN(Teams);

}  // namespace
}  // namespace devserver
