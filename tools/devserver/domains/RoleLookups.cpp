#include "devserver/core/Domain.h"
#include "devserver/core/Scripts.h"
#include "devserver/domains/Equipment.h"
#include "devserver/domains/Roles.h"
#include "proto/role_lookup.pb.h"

namespace devserver {
namespace {

/// Describes another role to a player who looks it up: a role of this server as it stands, else one that the scripts
/// describe (the friends and ranking names of the sample world), else a refusal.
class RoleLookups : public Domain {
    static constexpr int ERR_NO_SUCH_ROLE = 1;

    void init() override { on(&RoleLookups::lookUp); }

    void lookUp(Player& player, const moxproto::m_role_lookup_tos& request) {
        if (Player* other = server().findPlayer(request.role_id())) return player.send(describe(*other));
        if (server().scripts().answer(player, request)) return;
        moxproto::m_role_lookup_toc reply;
        reply.set_err_code(ERR_NO_SUCH_ROLE);
        reply.set_reason("该玩家不存在");
        player.send(reply);
    }

    static moxproto::m_role_lookup_toc describe(Player& other) {
        const moxproto::p_role_detail& role = Roles::of(other);
        moxproto::m_role_lookup_toc reply;
        reply.set_role_id(role.base().role_id());
        reply.set_role_name(role.base().role_name());
        reply.set_sex(role.base().sex());
        reply.set_family_name(role.base().family_name());
        reply.set_category(role.attr().category());
        reply.set_level(role.attr().level());
        reply.set_grade(role.attr().grade());
        reply.set_combat_power(role.attr().combat_power());
        reply.set_vip_level(role.attr().vip_level());
        reply.set_max_hp(role.fight().max_hp());
        reply.set_attack(role.fight().attack());
        reply.set_defence(role.fight().defence());
        reply.set_magic_defence(role.fight().magic_defence());
        for (const Goods& goods : Equipment::worn(other)) *reply.add_equips() = goods;
        return reply;
    }
};

DEVSERVER_DOMAIN(RoleLookups);

}  // namespace
}  // namespace devserver
