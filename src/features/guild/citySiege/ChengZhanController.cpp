/*
 * Connects the city siege panel with the server: opening the panel asks for the office holders and
 * the applicants, and the replies go straight to the open view. No reply is kept here, so holders
 * or applicants that arrive while the panel is closed are dropped. Replies to an operation become
 * a tip and an event whether or not the panel is open.
 */
#include "features/guild/citySiege/ChengZhanController.h"

#include "features/guild/citySiege/ChengZhanEvents.h"
#include "features/guild/citySiege/ChengZhanView.h"
#include "game/util/SiegeEvents.h"
#include "proto/siege.pb.h"
#include "proto/siege.send.h"

FEATURE_ENTRY(ChengZhanController)

void ChengZhanController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_CHENGZHAN_VIEW, "allPlist/chengZhan.plist");
    listen<EventType::OPEN_CLOSE_CHENGZHAN_VIEW>([this](const OpenCloseRequest& request) {
        // A request to close, or one that left no panel open, asks the server for nothing.
        if (!request.opens() || !panel_.isOpen()) return;
        send::m_siege_office_roles_tos();
        send::m_siege_query_tos();
    });
    // The rules page's way back asks for the holders again.
    listen<EventType::REQUEST_SIEGE_OFFICE_ROLES>([] { send::m_siege_office_roles_tos(); });
    onMessage<moxproto::m_siege_office_roles_toc>([this](const moxproto::m_siege_office_roles_toc& reply) {
        if (auto* view = panel_.get()) view->updateSiegeRoles(reply);
    });
    onMessage<moxproto::m_siege_query_toc>([this](const moxproto::m_siege_query_toc& reply) {
        if (auto* view = panel_.get()) view->updateJoinerInfo(reply.families());
    });
    onMessage<moxproto::m_siege_operate_toc>([](const moxproto::m_siege_operate_toc& reply) {
        ui::showTip(reply.op_type() == 1 ? "报名成功" : "领取成功");
        dispatchEvent<EventType::M_SIEGE_OPERATE_TOC>(reply.op_type());
    });
}

void ChengZhanController::m_siege_operate_tos(int opType) {
    send::m_siege_operate_tos(opType);
}
