/*
 * Connects the guild guardian's panels with the server: init binds panels to their events and
 * registers the replies, and the static senders carry the requests. An info reply is passed on as
 * an event, so the open panel redraws without being known here. A challenge runs from the
 * activation reply, which opens the side panel, to the quit reply, which closes it and opens the
 * result box.
 */
#include "features/guild/guardian/GuidePsController.h"

#include <fmt/format.h>

#include "features/guild/family/FamilyModel.h"
#include "features/guild/guardian/GuidePsEvents.h"
#include "features/guild/guardian/GuidePsViews.h"
#include "features/instances/InstanceHooks.h"
#include "features/instances/runtime/BossModel.h"
#include "proto/family_defensor.pb.h"
#include "proto/family_defensor.send.h"
#include "runtime/net/ProtoManager.h"
#include "tables/family_defensor_kv.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/text/HtmlUtil.h"

FEATURE_ENTRY(GuidePsController)

namespace {

constexpr int64_t SETTINGS_ROW = 1;

/// Refuses, with the reason, a guild below the guardian's level; a role without a guild is refused silently.
bool mayOpen(const OpenCloseRequest&) {
    const auto& family = FamilyModel::getInstance().getFamilyInfo();
    if (family.family_id() == 0 || family.level() == 0) return false;
    const auto settings = gameconfig::family_defensor_kv().find(SETTINGS_ROW);
    // Without a settings row the limit is 0, so a guild of any level passes. With a limit of 6,
    // level 5 gets the notice and level 6 opens the panel.
    const int64_t limit = settings ? settings->family_level_limit() : 0;
    if (family.level() >= limit) return true;
    NotifyOnScreen::add(HtmlUtil::format("帮派等级达到{}级开放，请提升帮派等级！", limit));
    return false;
}

void m_family_defensor_info_toc(const moxproto::m_family_defensor_info_toc& reply) {
    dispatchEvent<EventType::M_FAMILY_DEFENSOR_INFO_TOC>(reply);
}

void m_family_defensor_donate_toc(const moxproto::m_family_defensor_donate_toc& reply) {
    NotifyOnScreen::add(HtmlUtil::format("捐献成功,提高{}庇佑值", reply.value()));
    // The reply carries just the amount given, so the new level and total are asked for; their
    // reply redraws the panel.
    send::m_family_defensor_info_tos();
}

}  // namespace

void GuidePsController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_GUIDE_PS_VIEW, {.atlases = {"allPlist/guidePs.plist"}, .gate = mayOpen});
    donate_.opensOn(EventType::OPEN_CLOSE_DONATE_TIPS_VIEW);
    finish_.opensOn(EventType::OPEN_CLOSE_GUIDE_FINISH_VIEW);
    PanelRules side = FbBaseView::rules();
    side.atlases.push_back("allPlist/guidePs.plist");
    side_.define(std::move(side));
    // This event just closes the side panel; its opening is left to the activation reply below.
    listen<EventType::OPEN_CLOSE_GUIDE_PS_INFO_VIEW>([this] { side_.close(); });
    onMessage(m_family_defensor_info_toc);
    // The challenge begins: the side panel counts its time, and the instance quit leaves through the guardian.
    onMessage<moxproto::m_family_defensor_active_toc>([this] {
        BossModel::getInstance().setCurBossStyle(BossStyle::guildGuardian);
        if (!side_.isOpen()) side_.open();
    });
    onMessage(m_family_defensor_donate_toc);
    // The side panel goes before the result box comes. The flag travels in the request's options,
    // where the box's constructor reads it.
    onMessage<moxproto::m_family_defensor_quit_toc>([](const moxproto::m_family_defensor_quit_toc& reply) {
        closePanel(EventType::OPEN_CLOSE_GUIDE_PS_INFO_VIEW);
        openPanel<EventType::OPEN_CLOSE_GUIDE_FINISH_VIEW>({.is_active = reply.is_active()});
    });
    instanceHooks().m_family_defensor_quit_tos = m_family_defensor_quit_tos;
}

void GuidePsController::m_family_defensor_info_tos() {
    send::m_family_defensor_info_tos();
}

void GuidePsController::m_family_defensor_active_tos() {
    send::m_family_defensor_active_tos();
}

void GuidePsController::m_family_defensor_quit_tos() {
    send::m_family_defensor_quit_tos();
}

void GuidePsController::m_family_defensor_donate_tos(int64_t value, std::optional<int> type) {
    moxproto::m_family_defensor_donate_tos request;
    request.set_value(value);
    // Without a type the field stays unset in the message, which differs from sending 0.
    if (type) request.set_type(*type);
    ProtoManager::send(request);
}
