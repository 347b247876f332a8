/*
 * Holds back the recycle panel until the server has answered, and turns each recycle reply into
 * lines of yield. An open request first sends for the bag and the allowances; the allowances reply
 * stores the counts and then opens the waiting panel. The result is not sent as amounts: it is
 * worked out here from the replied type ids, the local tables and the role's bonus. An event goes
 * out last, after the result has been shown.
 */
#include "features/inventory/recycle/RecycleController.h"

#include "features/inventory/bag/BagController.h"
#include "features/inventory/bag/BagHooks.h"
#include "features/inventory/recycle/EquipRecycleResultView.h"
#include "features/inventory/recycle/EquipRecycleView2.h"
#include "features/inventory/recycle/RecycleModel.h"
#include "game/items/BagModel.h"
#include "proto/equip.send.h"
#include "proto/equip_recycle.pb.h"
#include "proto/equip_recycle.send.h"
#include "proto/goods.send.h"
#include "runtime/Helper.h"
#include "runtime/screen/LayerManager.h"

FEATURE_ENTRY(RecycleController)

void RecycleController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_EQUIP_RECYCLE_VIEW,
                   {.atlases = {"allPlist/bag.plist", "allPlist/hszb.plist"},
                    .gate = [this](const OpenCloseRequest&) { return openCloseEquipRecycleView(); }});
    result_.define({.layer = LayerManager::topLayer});
    BagHooks::getInstance().sendEquipsHandler = [](const std::vector<int64_t>& ids) { sendEquipsHandler(ids); };

    onMessage(&RecycleController::m_equip_recycle_info_toc);
    onMessage(&RecycleController::m_equip_recycle_do_toc, Refusal::Handled);  // the panel refreshes either way
}

// The panel opens on the allowances; the bag is reloaded first, which must raise no quick-use offers.
bool RecycleController::openCloseEquipRecycleView() {
    if (panel_.isOpen()) return true;
    pending_ = true;
    BagModel::getInstance().setEquipRecyleViewIsOpen(true);
    send::m_goods_inbag_list_tos(BAG_ID_MAIN);
    send::m_equip_recycle_info_tos();
    return false;
}

void RecycleController::sendEquipsHandler(const std::vector<int64_t>& goodsIds, bool force) {
    send::m_equip_recycle_do_tos(force, goodsIds);
}

std::vector<RecycleLine> RecycleController::resultLines(const std::vector<int64_t>& typeIds) {
    RecycleYield yield;
    for (const int64_t typeId : typeIds) yield.add(typeId);
    // The bonus is taken once, on the summed stones, because rounding down for each piece would
    // lose part of it: at 18%, three pieces of 10 stones give 30 + 5 = 35, while 11 for each would
    // give 33.
    const int64_t stones = yield.stones + RecycleModel::stoneBonus(yield.stones);
    std::vector<RecycleLine> lines;
    if (yield.diamonds > 0) lines.push_back({"钻石", yield.diamonds});
    if (stones > 0) lines.push_back({"强化石", stones});
    for (const auto& [typeId, count] : yield.items)
        lines.push_back({GoodsModel::create(typeId)->itemConfig().name(), count});
    return lines;
}

void RecycleController::m_equip_recycle_info_toc(const moxproto::m_equip_recycle_info_toc& reply) {
    RecycleModel::Counts left;
    for (const auto& entry : reply.left_list()) left[entry.key()] = entry.val();
    RecycleModel::getInstance().setRecyleNum(std::move(left));
    // The exchange lets one request open the panel once. A reply that nobody is waiting for only
    // updates the counts.
    if (!panel_.isOpen() && std::exchange(pending_, false)) panel_.openPending();
}

void RecycleController::m_equip_recycle_do_toc(const moxproto::m_equip_recycle_do_toc& reply) {
    if (Helper::errorHandler(reply)) {
        const auto lines = resultLines({reply.equip_list().begin(), reply.equip_list().end()});
        // A result still on screen takes the new lines in place. Without lines nothing opens, and
        // a result already shown keeps its old ones.
        if (EquipRecycleResultView* shown = result_.get(); shown && !lines.empty()) {
            shown->updateView(lines);
        } else if (!lines.empty()) {
            result_.open({.options = lines});
        }
    }
    dispatchEvent<EventType::SELL_RECYCLE_SUCC>();
}
