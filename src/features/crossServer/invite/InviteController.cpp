/*
 * Sends invitations into a 3v3 team and handles what comes back. An invite reply either confirms
 * the player's own invitation or opens a dialog whose answer goes out as a join or a refuse
 * request. A refuse reply ends in a toast worded for the side that reads it.
 */
#include "features/crossServer/invite/InviteController.h"

#include "config/InstanceMaps.h"
#include "features/crossServer/invite/InviteListView.h"
#include "game/role/RoleModel.h"
#include "proto/cross_4v4.pb.h"
#include "proto/cross_4v4.send.h"
#include "runtime/Helper.h"
#include "runtime/state/GameGlobal.h"
#include "ui/windows/AlertView.h"

FEATURE_ENTRY(InviteController)

void InviteController::init() {
    list_.opensOn(EventType::OPEN_CLOSE_INVITE_LIST_VIEW, "allPlist/csThreeeVsThree.plist");
    onMessage(&InviteController::m_cross_4v4_team_invite_toc, Refusal::Handled);
    onMessage<moxproto::m_cross_4v4_team_refuse_toc>([](const moxproto::m_cross_4v4_team_refuse_toc& reply) {
        if (reply.role_id() == myRole().role_id()) return ui::showTip("已拒绝加入战队!");
        ui::showTip(HtmlUtil::join({reply.role_name(), "拒绝了加入你的战队"}));
    });
}

void InviteController::m_cross_4v4_team_invite_tos(int64_t roleId) {
    send::m_cross_4v4_team_invite_tos(roleId);
}

void InviteController::m_cross_4v4_team_invite_toc(const moxproto::m_cross_4v4_team_invite_toc& reply) {
    // The map is tested first, so on the 3v3 map even a failed reply passes without errorHandler.
    if (gameGlobal().map.mapId == CROSS_3V3_MAP_ID || !Helper::errorHandler(reply)) return;
    // The inviter gets this message too, and is told apart by name.
    if (reply.owner_name() == myRole().role_name()) return ui::showTip("已发送邀请!");
    // The callbacks keep the id by value, because they run after the reply is gone.
    const int64_t team = reply.team_id();
    const auto refuse = [team] { send::m_cross_4v4_team_refuse_tos(team); };
    // The first button refuses and the second joins. Closing the window counts as a refusal, so
    // the inviter still gets an answer.
    ui::createAlertView({.desc = HtmlUtil::join({reply.owner_name(), "想邀请你参加跨服3v3,请问你是否同意？"}),
                         .btns = {{"", refuse}, {"", [team] { send::m_cross_4v4_team_join_tos(team, ""); }}},
                         .needCheckBox = false})
        .setCloseBtnCallback(refuse);
}
