/*
 * Turns the server's replies to upgrade and stone requests into tips and model signals, and opens
 * the arsenal panel behind its gate. No result is kept here: a success shows its tip and is then
 * passed on through ArsenalModel, whose signals the tabs connect to.
 */
#include "features/growth/arsenal/ArsenalController.h"

#include "features/growth/arsenal/ArsenalModel.h"
#include "features/growth/arsenal/ArsenalView.h"
#include "game/items/GoodsRecord.h"
#include "proto/equip_fursuit.pb.h"
#include "runtime/Helper.h"
#include "ui/notices/CodeReason.h"
#include "ui/notices/Tips.h"

namespace {

ArsenalModel& arsenalControllerModel() {
    return ArsenalModel::getInstance();
}

// Any code but 0 is a refusal, a negative one too; its text is that of the error table, or nothing.
void m_equip_fursuit_upgrade_toc(const moxproto::m_equip_fursuit_upgrade_toc& reply) {
    if (reply.err_code() != 0) return (void)ui::showCodeReason(reply.err_code());
    ui::showTip("升阶成功！");
    arsenalControllerModel().updateUpgradeInfo();
}

// Unlike the upgrade reply, the two stone replies carry no check of a code here and are registered
// without Refusal::Handled.
void m_equip_fursuit_stone_up_toc(const moxproto::m_equip_fursuit_stone_up_toc& reply) {
    ui::showTip("镶嵌成功！");
    arsenalControllerModel().updateStoneInfo(makeRecord(reply.new_equip()));
}

void m_equip_fursuit_stone_down_toc(const moxproto::m_equip_fursuit_stone_down_toc& reply) {
    ui::showTip("拆卸成功！");
    arsenalControllerModel().updateStoneInfo(makeRecord(reply.new_equip()));
}

}  // namespace

FEATURE_ENTRY(ArsenalController)

void ArsenalController::init() {
    // Goes with the handler's own check of err_code, which must return before the success signal.
    onMessage(m_equip_fursuit_upgrade_toc, Refusal::Handled);
    onMessage(m_equip_fursuit_stone_up_toc);
    onMessage(m_equip_fursuit_stone_down_toc);
    // The gate passes true, so a closed system says which condition failed.
    panel_.opensOn(EventType::OPEN_CLOSE_ARSENAL_VIEW,
                   {.atlases = {"allPlist/arsenal.plist"},
                    .gate = [](const OpenCloseRequest&) { return ArsenalModel::isSystemOpen(true); }});
}
