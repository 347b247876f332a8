/*
 * Wires the panel's opening, its notice and the server's replies, and sends the advance and
 * recycle requests. Both kinds of advance share one flag, raised as a request leaves and cleared
 * by either reply, so it does not tell which set is waiting. Successful advances and recycle
 * replies are passed on as events.
 */
#include "features/forge/heirloom/HeirloomController.h"

#include "features/forge/heirloom/HeirloomEvents.h"
#include "features/forge/heirloom/HeirloomModel.h"
#include "features/forge/heirloom/HeirloomView.h"
#include "features/mainScreen/FuncNotices.h"
#include "proto/equip_heirloom.pb.h"
#include "proto/equip_heirloom.send.h"
#include "runtime/Helper.h"
#include "ui/notices/Tips.h"

namespace {

bool isOpenOrTip(const OpenCloseRequest&) {
    return HeirloomModel::openConditions().isOpenOrTip();
}

template <EventType Succeeded, class Reply>
void onUpgraded(const Reply& reply) {
    // Cleared before the error check, or a refused advance would leave the flag up and
    // isUpgrading() true.
    HeirloomController::upgradeAnswered();
    if (!Helper::errorHandler(reply.err_code())) return;
    ui::showTip("进阶成功");
    dispatchEvent<Succeeded>();
}

void m_equip_heirloom_upgrade_toc(const moxproto::m_equip_heirloom_upgrade_toc& reply) {
    onUpgraded<EventType::HEIRLOOM_UPGRADE_SUCC>(reply);
}

void m_equip_shengmo_upgrade_toc(const moxproto::m_equip_shengmo_upgrade_toc& reply) {
    onUpgraded<EventType::HEIRLOOM_SHENGMO_UPGRADE_SUCC>(reply);
}

// The reply's content is not read; its arrival alone raises the event.
void m_equip_heirloom_recycle_toc(const moxproto::m_equip_heirloom_recycle_toc&) {
    dispatchEvent<EventType::HEIRLOOM_RECYCLE_SUCC>();
}

}  // namespace

FEATURE_ENTRY(HeirloomController)

void HeirloomController::init() {
    // Each advance reply clears the flag, refused or not, and shows its own refusal.
    onMessage(m_equip_heirloom_upgrade_toc, Refusal::Handled);
    onMessage(m_equip_shengmo_upgrade_toc, Refusal::Handled);
    onMessage(m_equip_heirloom_recycle_toc);
    FuncNotices::add("heirloom", [] { return HeirloomModel::getInstance().isNotice(); });
    panel_.opensOn(EventType::OPEN_CLOSE_HEIRLOOM_VIEW,
                   {.atlases = {"allPlist/heirloom.plist", "allPlist/equipicon.plist"},
                    .picturesAhead = HeirloomView::picturesAhead,
                    .gate = isOpenOrTip});
}

void HeirloomController::upgrade(const HeirloomSet& set, int64_t goodsId) {
    // A type other than HEIRLOOM_SHENGMO takes the general heirloom request.
    if (set.type == HEIRLOOM_SHENGMO)
        m_equip_shengmo_upgrade_tos(goodsId);
    else
        m_equip_heirloom_upgrade_tos(goodsId);
}

void HeirloomController::m_equip_heirloom_upgrade_tos(int64_t goodsId) {
    // Raised ahead of the send, so that a reply can only come after it. The flag does not block a
    // second request here; callers have to ask isUpgrading() first.
    upgrading_ = true;
    send::m_equip_heirloom_upgrade_tos(goodsId, true);
}

void HeirloomController::m_equip_shengmo_upgrade_tos(int64_t goodsId) {
    upgrading_ = true;
    send::m_equip_shengmo_upgrade_tos(goodsId, true);
}

void HeirloomController::m_equip_heirloom_recycle_tos(const std::vector<int64_t>& goodsIds) {
    send::m_equip_heirloom_recycle_tos(goodsIds);
}
