/*
 * Connects the money tree's messages with its model, its icon and its panel. The state is asked
 * for after entering the world and goes into CaishenModel, from which the icon's red dot and the
 * panel read. The three static requests only send; their results come back as messages.
 */
#include "features/welfare/moneyTree/CaishenController.h"

#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/welfare/moneyTree/CaishenModel.h"
#include "features/welfare/moneyTree/CaishenView.h"
#include "proto/caishen.send.h"
#include "runtime/WorldEntry.h"
#include "ui/notices/GameEffects.h"

FEATURE_ENTRY(CaishenController)

namespace {

constexpr const char* ICON = "caishen";

CaishenModel& caishenControllerModel() {
    return CaishenModel::getInstance();
}

void m_caishen_fetch_toc(const moxproto::m_caishen_fetch_toc& reply) {
    if (reply.is_force()) ui::showTip("强征成功！");
    // A free shake has no cost, so this part stays empty. With cost 20 and silver 5000 the single
    // tip reads "消耗了20钻石！获得5000元宝".
    const Markup spent = reply.cost_gold() > 0 ? HtmlUtil::format("消耗了{}钻石！", reply.cost_gold()) : Markup();
    ui::showTip(spent + HtmlUtil::format("获得{}元宝", reply.silver()));
}

}  // namespace

void CaishenController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_CAISHEN_VIEW, {.atlases = {"allPlist/caishen.plist"}});
    WorldEntry::ask(*this, {.name = "m_caishen_info_tos", .send = send::m_caishen_info_tos, .delay = 1.5});
    onMessage<moxproto::m_caishen_info_toc>([](const moxproto::m_caishen_info_toc& reply) {
        // Stored before the refresh, because the red dot's condition reads the model.
        caishenControllerModel().setData(reply);
        ActivityIcons::refresh({ICON});
    });
    onMessage<moxproto::m_caishen_fetch_toc>([this](const moxproto::m_caishen_fetch_toc& reply) {
        m_caishen_fetch_toc(reply);
        // The answer can come after the panel was closed; then just the tips appear.
        if (auto* view = panel_.get()) GameEffects::showDropSilverEffect(Handle<Node>(*view));
    });
    onMessage<moxproto::m_caishen_clear_cd_toc>([] {});
    ActivityIcons::add(ICON, {.redDot = [] { return caishenControllerModel().isNotice() > 0; }});
}

void CaishenController::getReward() {
    send::m_caishen_fetch_tos(false);
}

void CaishenController::getRewardForce() {
    send::m_caishen_fetch_tos(true);
}

void CaishenController::clearCD() {
    send::m_caishen_clear_cd_tos();
}
