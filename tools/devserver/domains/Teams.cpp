#include "devserver/core/Domain.h"
#include "devserver/domains/Roles.h"
#include "proto/team.pb.h"

namespace devserver {
namespace {

/// The role's own team: it can make one and lead it alone.
class Teams : public Domain {
    static constexpr int ERR_IN_TEAM = 1;

    void init() override {
        on(&Teams::info);
        on(&Teams::create);
    }

    void info(Player& player, const moxproto::m_team_info_tos&) { player.send(teamOf(player)); }

    void create(Player& player, const moxproto::m_team_create_tos&) {
        moxproto::m_team_create_toc reply;
        if (Roles::of(player).base().team_id() > 0) {
            reply.set_err_code(ERR_IN_TEAM);
            reply.set_reason("你已经在队伍中了");
            return player.send(reply);
        }
        domain<Roles>().change(player, [](auto& role) { role.mutable_base()->set_team_id(role.base().role_id()); });
        player.send(reply);
        player.send(teamOf(player));
    }

    static moxproto::m_team_info_toc teamOf(Player& player) {
        const moxproto::p_role_detail& role = Roles::of(player);
        moxproto::m_team_info_toc team;
        if (role.base().team_id() <= 0) return team;
        team.set_team_id(role.base().team_id());
        moxproto::p_team_member& leader = *team.add_members();
        leader.set_role_id(role.base().role_id());
        leader.set_role_name(role.base().role_name());
        leader.set_level(role.attr().level());
        leader.set_category(role.attr().category());
        leader.set_is_leader(true);
        return team;
    }
};

DEVSERVER_DOMAIN(Teams);

}  // namespace
}  // namespace devserver
