/*
 * Passes the event's server answers to JinJieRiModel and keeps the icon's red dot in step with it.
 * Some seconds after entering the world it asks for the list of sub-activities, and that answer
 * leads to a request for the rows of each known type. Rows and claims are stored under their type,
 * and the model's signal then refreshes the icon.
 */
#include "features/events/jinjieri/JinJieRiController.h"

#include "config/ActIconConstant.h"
#include "features/events/jinjieri/JinJieRiModel.h"
#include "features/events/jinjieri/JinJieRiView.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "proto/jinjieri.send.h"
#include "ui/notices/Tips.h"

FEATURE_ENTRY(JinJieRiController)

namespace {

using Model = JinJieRiModel;

constexpr const char* JIN_JIE_RI_CONTROLLER_ICON_KEY = "jinjieri";
/// The states are asked for this long after entering the world.
constexpr double LOGIN_DELAY = 5;

Model& jinJieRiControllerModel() {
    return Model::getInstance();
}

// The reply carries only the row's id, so the caller supplies the type it belongs to.
template <class Reply>
void jinJieRiControllerClaimed(int64_t type, const Reply& reply) {
    ui::showTip("领取成功！");
    jinJieRiControllerModel().setState(type, reply.id());
}

// Copies the rows out of the reply, so the result does not depend on the message.
template <class Reply>
JjrInfo rowsOf(const Reply& reply) {
    return {.rows = {reply.list().begin(), reply.list().end()}};
}

}  // namespace

void JinJieRiController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_OPEN_JINJIERI_VIEW, "allPlist/openServerAct.plist");
    listen<EventType::GAME_ENTER>([this] {
        after(LOGIN_DELAY, [this] {
            // Checked when the delay ends, so an icon switched on in the meantime still counts.
            if (!MainUIModel::getInstance().isIconOn(ActIconConstant::JINJIERI)) return;
            // Raised before sending, so that the answer finds it set.
            loginFetch_ = true;
            send::m_jinjieri_info_tos();
        });
    });
    onMessage(&JinJieRiController::m_jinjieri_info_toc);
    // The daily type also carries an amount paid, which the shared helper does not fill.
    onMessage<moxproto::m_jinjieri_meiri_info_toc>([](const auto& reply) {
        JjrInfo info = rowsOf(reply);
        info.pay_gold = reply.pay_gold();
        jinJieRiControllerModel().setInfo(Model::JJR_TYPE_MEIRI, std::move(info));
    });
    onMessage<moxproto::m_jinjieri_jinjie_info_toc>(
        [](const auto& reply) { jinJieRiControllerModel().setInfo(Model::JJR_TYPE_JINJIE, rowsOf(reply)); });
    onMessage<moxproto::m_jinjieri_level_info_toc>(
        [](const auto& reply) { jinJieRiControllerModel().setInfo(Model::JJR_TYPE_LEVEL, rowsOf(reply)); });
    onMessage<moxproto::m_jinjieri_meiri_fetch_toc>(
        [](const auto& reply) { jinJieRiControllerClaimed(Model::JJR_TYPE_MEIRI, reply); });
    onMessage<moxproto::m_jinjieri_jinjie_fetch_toc>(
        [](const auto& reply) { jinJieRiControllerClaimed(Model::JJR_TYPE_JINJIE, reply); });
    onMessage<moxproto::m_jinjieri_level_fetch_toc>(
        [](const auto& reply) { jinJieRiControllerClaimed(Model::JJR_TYPE_LEVEL, reply); });
    ActivityIcons::add(JIN_JIE_RI_CONTROLLER_ICON_KEY, {.redDot = [] { return jinJieRiControllerModel().isNotice(); }});
    jinJieRiControllerModel().jinjieri.connect(*this, [] { ActivityIcons::refresh({JIN_JIE_RI_CONTROLLER_ICON_KEY}); });
}

void JinJieRiController::m_jinjieri_info_toc(const moxproto::m_jinjieri_info_toc& reply) {
    // Only the answer to the login request fetches the rows; the flag drops first, so later
    // answers just update the list.
    if (loginFetch_) {
        loginFetch_ = false;
        for (const auto& act : reply.list()) requestInfo(act.type());
    }
    jinJieRiControllerModel().setActs(reply);
}

void JinJieRiController::requestInfo(int64_t type) {
    // An unlisted type sends nothing, so the login loop can pass on whatever types the server
    // names.
    switch (type) {
        case Model::JJR_TYPE_MEIRI: return send::m_jinjieri_meiri_info_tos();
        case Model::JJR_TYPE_JINJIE: return send::m_jinjieri_jinjie_info_tos();
        case Model::JJR_TYPE_LEVEL: return send::m_jinjieri_level_info_tos();
        default: return;
    }
}
