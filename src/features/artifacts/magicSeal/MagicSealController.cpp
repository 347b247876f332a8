/*
 * Sends the seal requests and turns the server's answers into tips and events. init() binds the
 * panel to its open event and registers a handler for each answer, so it must run before any
 * answer can be heard. The requests go out without a check or a wait; the outcome comes back later
 * through a handler, which dispatches the success event for its listeners.
 */
#include "features/artifacts/magicSeal/MagicSealController.h"

#include "features/artifacts/magicSeal/MagicSealEvents.h"
#include "features/artifacts/magicSeal/MagicSealModel.h"
#include "features/artifacts/magicSeal/MagicSealView.h"
#include "features/inventory/bag/BagHooks.h"
#include "proto/moyin.send.h"
#include "ui/notices/Tips.h"
#include "ui/text/HtmlUtil.h"

FEATURE_ENTRY(MagicSealController)

namespace {

void m_moyin_upgrade_toc(const moxproto::m_moyin_upgrade_toc&) {
    ui::showTip("升阶成功！");
    dispatchEvent<events::MAGIC_SEAL_UPGRADE_SUCC>();
}

void m_moyin_recast_toc(const moxproto::m_moyin_recast_toc& reply) {
    ui::showTip("重铸成功！");
    dispatchEvent<events::MAGIC_SEAL_RECAST_SUCC>(reply);
}

// Shows no tip of its own, unlike the other two handlers.
void m_moyin_recycle_toc(const moxproto::m_moyin_recycle_toc& reply) {
    dispatchEvent<events::MAGIC_SEAL_RECYCLE_SUCC>(reply);
}

}  // namespace

void MagicSealController::init() {
    // The gate asks with a tip, so a refused opening tells the player why; the bag's hook below
    // asks silently.
    panel_.opensOn(EventType::OPEN_CLOSE_MAGIC_SEAL_VIEW,
                   {.atlases = {ATLAS}, .gate = [](const OpenCloseRequest&) { return isSystemOpen(true); }});
    onMessage(m_moyin_upgrade_toc);
    onMessage(m_moyin_recast_toc);
    onMessage(m_moyin_recycle_toc);
    BagHooks::getInstance().isMagicSealOpen = [] { return isSystemOpen(false); };
}

bool MagicSealController::isSystemOpen(bool showTip) {
    const auto conditions = MagicSealModel::getOpenSysConditions();
    return showTip ? conditions.isOpenOrTip() : conditions.isOpen();
}

void MagicSealController::m_moyin_upgrade_tos(int64_t goodsId, bool worn) {
    send::m_moyin_upgrade_tos(goodsId, worn);
}

void MagicSealController::m_moyin_recast_tos(int64_t goodsId, bool worn) {
    send::m_moyin_recast_tos(goodsId, worn);
}

void MagicSealController::m_moyin_recycle_tos(const std::vector<int64_t>& goodsIds) {
    send::m_moyin_recycle_tos(goodsIds);
}
