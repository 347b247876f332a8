/*
 * Connects the rename, repair and trace panels with the server. Panels call the static request
 * methods, which only send. The replies arrive in the handlers registered by init(), which update
 * the open panel, the role or the goods. Goods changes reach the repair panel through the
 * notification of the goods themselves, so no handler here needs to know that panel.
 */
#include "features/inventory/maintain/MaintainController.h"

#include <fmt/format.h>

#include "base/Log.h"
#include "features/inventory/bag/BagHooks.h"
#include "features/inventory/itemUse/ItemUseController.h"
#include "features/inventory/maintain/MaintainEvents.h"
#include "features/inventory/maintain/MaintainViews.h"
#include "features/mainScreen/chat/ChatModel.h"
#include "game/items/BagModel.h"
#include "game/role/RoleModel.h"
#include "game/scene/SkillModule.h"
#include "proto/equip_fix.pb.h"
#include "proto/equip_fix.send.h"
#include "proto/item_trace.pb.h"
#include "proto/item_trace.send.h"
#include "proto/rename.pb.h"
#include "proto/rename.send.h"
#include "tables/mapClientVO.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/notices/Tips.h"
#include "ui/text/HtmlUtil.h"
#include "ui/windows/AlertView.h"

namespace {

// An unknown map is logged and gives an empty name, so the place still shows its coordinates.
std::string mapNameOf(int64_t mapId) {
    const auto row = gameconfig::mapClientVO().find(mapId);
    if (!row) logWarning("map {} has no row", mapId);
    return row ? row->mapName() : std::string();
}

/// The line of the system channel, whose link walks to the player.
Markup traceLine(const moxproto::m_item_trace_toc& reply, const std::string& place) {
    // The link's event text carries map and tile, for example findway_10001_30_40 for tile 30,40
    // of map 10001.
    const std::string target =
        fmt::format("findway_{}_{}_{}", reply.target_mapid(), reply.target_tx(), reply.target_ty());
    return HtmlUtil::font("【系】", "#f40600", 21) + HtmlUtil::font(reply.target_name(), "#0d79ff", 18) +
           HtmlUtil::font("目前所在位置:", "#ffffff", 21) +
           HtmlUtil::font(HtmlUtil::link("[" + place + "]", target, true), "#ff7e00", 21);
}

}  // namespace

FEATURE_ENTRY(MaintainController)

void MaintainController::init() {
    // The rename panel is given no opening event, unlike the repair panel below. It opens through
    // the hook set further down.
    rename_.define();
    repair_.opensOn(EventType::OPEN_CLOSE_EQUIP_MAINTAIN_VIEW);
    trace_.define({.layer = LayerManager::alertLayer});
    BagHooks::getInstance().openRename = [this] { openRename(); };
    // Using a trace item opens the name input instead, and hands on the id of the very stack used,
    // since the trace request must name it.
    ItemUseController::getInstance().addRoute(
        {.applies = [](const GoodsModel& goods) { return goods.typeId() == TRACE_ITEM; },
         .act = [this](const GoodsPtr& goods, int64_t) { openToFindPlayerView(goods->id()); }});

    listen<EventType::CLOSECHANGENAMEVIEW>(&MaintainController::closechangeNameView);
    onMessage(&MaintainController::role2_rename_timeHandler);
    // Replies registered as handled carry a succ flag, which their handlers test before using the
    // rest.
    onMessage(&MaintainController::role2_renameHandler, Refusal::Handled);
    onMessage(&MaintainController::equipFixedHandler, Refusal::Handled);
    onMessage(&MaintainController::equipEnduranceChangedHandler);
    onMessage(&MaintainController::m_item_trace_toc, Refusal::Handled);
}

// The panel is opened before the time is asked for, because the reply is shown only if the panel
// exists by then. If it is already open, only the time is asked for again.
void MaintainController::openRename() {
    if (!rename_.isOpen()) rename_.open();
    send::m_role2_rename_time_tos();
}

void MaintainController::closechangeNameView() {
    rename_.close();
}

void MaintainController::requestRename(const std::string& newName) {
    send::m_role2_rename_tos(newName, false);
}

void MaintainController::requestMaintainEquip(const GoodsPtr& goods, bool worn) {
    // Without goods the id is 0, which stands for the whole group that the worn flag selects: the
    // bag for false, the worn pieces for true.
    send::m_equip_fix_tos(worn, goods ? goods->id() : 0);
}

void MaintainController::requestTrace(const std::string& targetName, int64_t goodsId) {
    send::m_item_trace_tos(targetName, goodsId);
}

void MaintainController::openToFindPlayerView(int64_t goodsId) {
    trace_.open({.id = goodsId});
}

void MaintainController::role2_rename_timeHandler(const moxproto::m_role2_rename_time_toc& reply) {
    if (ChangeNameView* view = rename_.get()) view->showCoolDown(reply.rename_time());
}

void MaintainController::role2_renameHandler(const moxproto::m_role2_rename_toc& reply) {
    if (!reply.succ()) return NotifyOnScreen::add(HtmlUtil::escape(reply.reason()));
    // The panel may have been closed while the request was under way. The role's name below is set
    // in either case.
    if (ChangeNameView* view = rename_.get()) view->showDone();
    RoleModel::getInstance().setModel(
        [&reply](auto& detail) { detail.mutable_base()->set_role_name(reply.new_name()); });
}

// Writes the server's durability into the goods held here, for a finished repair as well as for a
// change that nobody asked for.
void MaintainController::applyEndurance(
    const google::protobuf::RepeatedPtrField<moxproto::p_equip_endurance>& entries) {
    for (const auto& entry : entries) {
        const GoodsPtr goods = BagModel::getInstance().getGoodsFromBagAndRoleById(entry.equip_id());
        if (!goods) {
            logWarning("repaired goods {} are neither in the bag nor worn", entry.equip_id());
            // One unknown id skips only its own entry, so the remaining pieces are still updated.
            continue;
        }
        goods->p_goods().current_endurance = entry.num();
        goods->p_goods().endurance = entry.max_num();
        // Sent after both values are set, so a listener never sees the new current value beside
        // the old maximum.
        goods->notifyChanged();
    }
}

void MaintainController::equipFixedHandler(const moxproto::m_equip_fix_toc& reply) {
    if (!reply.succ()) return ui::showTip(HtmlUtil::escape(reply.reason()));
    ui::showTip("维修完成");
    applyEndurance(reply.equip_list());
}

void MaintainController::equipEnduranceChangedHandler(const moxproto::m_equip_endurance_change_toc& reply) {
    applyEndurance(reply.equip_list());
}

void MaintainController::m_item_trace_toc(const moxproto::m_item_trace_toc& reply) {
    if (!reply.succ()) return;
    const std::string place =
        fmt::format("{},{},{}", mapNameOf(reply.target_mapid()), reply.target_tx(), reply.target_ty());
    // The values are copied, because the button is pressed after this handler has returned and the
    // reply may be gone.
    const auto walk = [map = reply.target_mapid(), x = reply.target_tx(), y = reply.target_ty()] {
        SkillModule::mapMove(map, x, y);
    };
    // The player's name is foreign text, so the whole sentence is escaped before it is shown as
    // markup.
    ui::createAlertView({.desc = HtmlUtil::escape("玩家【" + reply.target_name() + "】当前坐标:【" + place +
                                                  "】\n点击确定或系统消息的坐标即可寻路前往"),
                         .btns = {{.label = "确 定", .action = walk, .face = ui::newBlueButton}},
                         .alertTag = "itemtrace",
                         .needCheckBox = false});
    ChatModel::getInstance().addSystemMessageManul(traceLine(reply, place));
}
