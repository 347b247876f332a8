/*
 * Feeds role messages from the server into RoleModel through `setModel` or `applyChange`, so that
 * each edit is compared with the state before it and announced.
 */
#include "game/role/RoleController.h"

#include "game/role/RoleModel.h"
#include "proto/role.send.h"

FEATURE_ENTRY(RoleController)

namespace {

void m_role_titles_toc(const moxproto::m_role_titles_toc& reply) {
    // The titles are replaced whole, not merged, and before the event goes out, so that its
    // listeners read the new ones.
    RoleModel::getInstance().setModel([&](moxproto::p_role_detail& role) {
        *role.mutable_titles() = reply.titles();
        *role.mutable_cur_title() = reply.cur_title();
    });
    dispatchEvent<EventType::TITLE_INFO_BACK>();
}

void m_role_upgrade_infos_toc(const moxproto::m_role_upgrade_infos_toc& reply) {
    RoleModel::getInstance().setModel([&](moxproto::p_role_detail& role) {
        auto& held = *role.mutable_equip_upgrade_infos();
        for (const auto& info : reply.infos()) {
            // An entry whose `item_type` is already held is overwritten in place, a new one is
            // appended; types that the reply omits keep their entries.
            auto* known = findIf(held, [&](const auto& each) { return each.item_type() == info.item_type(); });
            *(known ? known : held.Add()) = info;
        }
    });
}

}  // namespace

void RoleController::init() {
    onMessage<moxproto::m_role_attr_change_toc>(
        [](const auto& change) { RoleModel::getInstance().applyChange(change); });
    onMessage<moxproto::m_role_titles_toc>(m_role_titles_toc);
    onMessage<moxproto::m_role_upgrade_infos_toc>(m_role_upgrade_infos_toc);
    onMessage<moxproto::m_role2_npc_recure_toc>([] {});
}

void RoleController::sendMountDown() {
    send::m_role_mount_down_tos();
}

void RoleController::sendGetRoleAllTitle() {
    send::m_role_titles_tos();
}
