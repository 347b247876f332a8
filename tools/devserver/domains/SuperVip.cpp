/*
 * Answers a client's request for the super VIP level and sends the same message unasked when a
 * role change carries that level, reading the role's record each time.
 */
#include "devserver/core/Domain.h"
#include "devserver/domains/Roles.h"
#include "proto/vip.pb.h"

namespace devserver {
namespace {

/// Tells the role's super VIP standing: when asked, and whenever its level changes.
class SuperVip : public Domain {
    void init() override {
        on(&SuperVip::info);
        domain<Roles>().changed.connect(*this, [](Player& player, const moxproto::m_role_attr_change_toc& change) {
            // Presence decides, not value: a change carrying level 0 is sent too, one without the
            // field is not.
            if (change.attr().has_super_vip_level()) player.send(infoOf(player));
        });
    }

    void info(Player& player, const moxproto::m_super_vip_info_tos&) { player.send(infoOf(player)); }

    static moxproto::m_super_vip_info_toc infoOf(Player& player) {
        moxproto::m_super_vip_info_toc info;
        info.set_super_vip_level(Roles::of(player).attr().super_vip_level());
        return info;
    }
};

DEVSERVER_DOMAIN(SuperVip);

}  // namespace
}  // namespace devserver
