/*
 * Connects the jade stone panel, the god-stone exchange and the forge's soul bead page to the
 * events that open them, and sends their shared upgrade request. Sending raises the model's
 * pending flag and a refusal lowers it here; after a successful upgrade no reply comes, so the
 * jade panel lowers it when it sees the change.
 */
#include "features/forge/godStone/GodStoneController.h"

#include "features/forge/ForgeHooks.h"
#include "features/forge/godStone/GodStoneExchangePanel.h"
#include "features/forge/godStone/GodStoneModel.h"
#include "features/forge/godStone/GodStonePanel.h"
#include "features/forge/godStone/SealBeadView.h"
#include "features/mainScreen/FuncNotices.h"
#include "game/items/ItemEvents.h"
#include "game/role/RoleModel.h"
#include "proto/equip_upgrade_request.pb.h"
#include "proto/equip_upgrade_request.send.h"
#include "runtime/Helper.h"

namespace {

constexpr int JADE_OPEN_LEVEL = 20;

// Gate of the jade panel: level 19 gets the tip, level 20 gets the panel.
bool isOldEnough(const OpenCloseRequest&) {
    if (myRole().level() >= JADE_OPEN_LEVEL) return true;
    ui::showTip(HtmlUtil::format("玉石系统{}级开启！", JADE_OPEN_LEVEL));
    return false;
}

void m_equip_upgrade_request_toc(const moxproto::m_equip_upgrade_request_toc& reply) {
    GodStoneModel::getInstance().pending = false;
    Helper::errorHandler(reply);
}

}  // namespace

FEATURE_ENTRY(GodStoneController)

void GodStoneController::init() {
    // Creates the model up front; its constructor indexes the upgrade table that the notices below
    // look things up in.
    GodStoneModel::getInstance();
    // Only a refusal answers: it is shown, and the request may go out again.
    onMessage(m_equip_upgrade_request_toc, Refusal::Handled);
    // The forge's soul bead rises on the same rules.
    const auto beadNotice = [] { return GodStoneModel::getInstance().isNotice2(EQUIP_POS_SOUL_BEAD); };
    FuncNotices::add("forge", beadNotice);
    forgeHooks().soulBeadPage = [](const OpenCloseRequest&) -> std::unique_ptr<Node> {
        return std::make_unique<SealBeadView>();
    };
    forgeHooks().isSoulBeadNotice = beadNotice;
    // The bead's state hangs on the role's essence and ingots as well as on the worn piece, so
    // both sources raise the same signal.
    const auto beadChanged = [] { forgeHooks().soulBeadChanged.emit(); };
    ui::watch(this, RoleModel::getInstance(), beadChanged);
    listen<EventType::ROLE_EQUIP_CHANGED>(beadChanged);
    exchange_.opensOn(EventType::OPEN_CLOSE_GOODS_EXCHANGE_STONE_VIEW,
                      {.gate = [](const OpenCloseRequest&) { return GodStoneExchangePanel::isOpenOrToast(); }});
    panel_.opensOn(EventType::OPEN_CLOSE_GOD_STONE_VIEW, {.atlases = {"allPlist/godStone.plist"}, .gate = isOldEnough});
}

void GodStoneController::m_equip_upgrade_request_tos(int64_t kind, int op) {
    // Raised before the request leaves, so that a refusal is what lowers it and not the other way
    // round.
    GodStoneModel::getInstance().pending = true;
    send::m_equip_upgrade_request_tos(static_cast<int32_t>(kind), op);
}
