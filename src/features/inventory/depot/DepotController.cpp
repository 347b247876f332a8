/*
 * Turns open requests, item moves and server replies into changes of the shared DepotModel and of
 * the warehouse panel. A player's action sends a message or shows a tip; the model changes only
 * when a reply arrives, so a refused move leaves nothing to undo. An opening that comes before the
 * contents are known is parked in pending_, and depotInfoHandler resumes it after filling the
 * model. Both the gate and that resumption go through runErrand, which decides between storing an
 * item and showing the panel.
 */
#include "features/inventory/depot/DepotController.h"

#include "config/InstanceMaps.h"
#include "features/inventory/bag/BagHooks.h"
#include "features/inventory/depot/DepotView.h"
#include "game/items/BagModel.h"
#include "game/items/ItemActionEvents.h"
#include "game/role/RoleEvents.h"
#include "proto/depot.pb.h"
#include "proto/depot.send.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "tables/sysVipOpenLevel.h"
#include "ui/notices/Tips.h"

namespace {

/// The row of `sysVipOpenLevel` that opens the warehouse from anywhere.
constexpr int64_t DEPOT_CONTROLLER_REMOTE_DEPOT = 1;
constexpr int64_t REMOTE_NPC = 0, DEPOT_CONTROLLER_DEPOT_KEEPER = 10000217;
/// A map with a keeper of its own.
constexpr int64_t KEEPER_MAP = DEVIL_ISLAND_MAP_ID, KEEPER_MAP_NPC = 40002004;
constexpr double VIP_FETCH_DELAY = 1;

DepotModel& depot() {
    return DepotModel::getInstance();
}

int64_t remoteLevel() {
    return gameconfig::sysVipOpenLevel().at(DEPOT_CONTROLLER_REMOTE_DEPOT).mvip();
}

void sendInfo(int64_t npcId) {
    send::m_depot_info_tos(npcId);
}

void sendSwap(int64_t goodsId, int from, int to, int position) {
    send::m_depot_swap_tos(goodsId, from, to, position);
}

std::vector<RecordPtr> depotControllerRecordsOf(const google::protobuf::RepeatedPtrField<moxproto::p_goods>& goods) {
    std::vector<RecordPtr> records;
    for (const auto& each : goods) records.push_back(makeRecord(each));
    return records;
}

}  // namespace

FEATURE_ENTRY(DepotController)

void DepotController::init() {
    // The gate runs on an open request, and its false keeps the panel shut, either because the
    // contents must be fetched first or because an errand has done the work.
    panel_.opensOn(EventType::OPEN_CLOSE_DEPOT_VIEW,
                   {.atlases = {"allPlist/depot.plist"},
                    .gate = [this](const OpenCloseRequest& request) { return openCloseDepotView(request); }});
    BagHooks::getInstance().gainFlightBlockers.push_back(isDepotViewOpen);

    listen<EventType::REQUSET_PUT_DEPOT>(requestPutGoodsInDepot);
    listen<EventType::REQUEST_PUT_BAG>(requestPutGoodsOutDepot);
    listen<EventType::GAME_ENTER>(&DepotController::requestInfoByVip);
    listen<EventType::ROLE_MONTH_VIP_LEVEL_CHANGE>(&DepotController::notifySuperVipInfo);
    // Gaining or spending extension items in the bag moves the last cell they can pay for, so the
    // reach is recomputed on every change of their record.
    BagModel::getInstance()
        .getKindOfGoodsModelByTypeid(DepotModel::EXTEND_ITEM_TYPE)
        ->recordChanged.connect(*this, [](auto&&...) { depot().setLastExtendPos(DepotModel::EXTEND_ITEM_TYPE); });

    onMessage(&DepotController::depotSwapHandler);
    onMessage(&DepotController::depotTidyHandler);
    onMessage(&DepotController::depotGridChangedHandler);
    onMessage(&DepotController::depotInfoHandler);
}

bool DepotController::isDepotViewOpen() {
    const auto* controller = existing();
    return controller && controller->panel_.isOpen();
}

bool DepotController::hasRemoteAccess() {
    return dataGlobal().month_vip_lv >= remoteLevel();
}

void DepotController::requestGetInfo() {
    // Remote access is tested before the map, so a player who has it sends NPC 0 even on the map
    // with its own keeper.
    if (hasRemoteAccess()) return sendInfo(REMOTE_NPC);
    sendInfo(gameGlobal().map.mapId == KEEPER_MAP ? KEEPER_MAP_NPC : DEPOT_CONTROLLER_DEPOT_KEEPER);
}

void DepotController::requestInfoByVip() {
    vipFetch_ = after(VIP_FETCH_DELAY, [] {
        // Access is tested when the timer fires, not when it is set, because GAME_ENTER arrives
        // here with no check of its own.
        if (hasRemoteAccess()) sendInfo(REMOTE_NPC);
    });
}

void DepotController::notifySuperVipInfo(const RoleFieldChange& change) {
    const int64_t level = remoteLevel();
    // Fires on landing exactly on the level or on jumping over it. With a level of 3, 2 to 3 and 1
    // to 5 fetch, while 3 to 4 does not, since access was there before.
    if (change.newValue == level || (change.oldValue < level && change.newValue > level)) requestInfoByVip();
}

// Opening waits for the first fetch; an errand from the keeper's dialogue puts its item in and opens nothing.
bool DepotController::openCloseDepotView(const OpenCloseRequest& request) {
    // Without the contents an errand could not be served either: the opened count starts at 0, so
    // no empty cell would be found and the warehouse would be reported full.
    if (depot().isNeedGetInfo()) {
        pending_ = request;
        requestGetInfo();
        return false;
    }
    return !runErrand(request);
}

void DepotController::createView(const OpenCloseRequest& request) {
    // The panel may have been opened by the time the reply comes, so it is not opened twice.
    if (!runErrand(request) && !panel_.isOpen()) panel_.open(request);
}

bool DepotController::runErrand(const OpenCloseRequest& request) {
    const GoodsPtr errand = optionsOf<EventType::OPEN_CLOSE_DEPOT_VIEW>(request).model;
    if (errand) requestPutGoodsInDepot(errand);
    return errand != nullptr;
}

void DepotController::sendOpenDepotGridHandler(int position) {
    send::m_depot_extend_tos(position);
}

void DepotController::sendTidyDepot() {
    send::m_depot_tidy_tos();
}

void DepotController::requestPutGoodsInDepot(const GoodsPtr& goods) {
    // The client picks the target cell, the lowest empty one it knows of, and sends it along; with
    // none, nothing is sent. The goods must not be null, as their id is read.
    const auto target = depot().getEmptyItemPosition();
    if (!target) return ui::showTip("仓库已满");
    sendSwap(goods->id(), BAG_ID_MAIN, BAG_ID_DEPOT, *target);
}

void DepotController::requestPutGoodsOutDepot(const GoodsPtr& goods) {
    const auto target = BagModel::getInstance().getEmptyItemPosition();
    if (!target) return ui::showTip("背包已满");
    sendSwap(goods->id(), BAG_ID_DEPOT, BAG_ID_MAIN, *target);
}

void DepotController::depotInfoHandler(const moxproto::m_depot_info_toc& reply) {
    // The opened count goes in first, because the reach of the extension items is counted from it
    // and a resumed errand looks for its empty cell among the opened ones.
    depot().setDepotOpenedCount(reply.depot_num(), depotControllerRecordsOf(reply.goods_lst()));
    depot().setLastExtendPos(DepotModel::EXTEND_ITEM_TYPE, true);
    // Taking the request out while reading it makes it run once; a later info reply, such as the
    // remote fetch, then opens nothing.
    if (auto request = std::exchange(pending_, std::nullopt)) createView(*request);
}

void DepotController::applySwapped(const moxproto::p_goods& goods) {
    // A count of 0 means that the goods have left the container named by bagid, so a move shows up
    // as a zero on one side and a filled record on the other.
    if (goods.bagid() == BAG_ID_MAIN && goods.num() == 0) {
        BagModel::getInstance().removeGoods(goods.id());
        dispatchEvent<EventType::BAG_GOODS_CHANGE2>();
    } else if (goods.bagid() == BAG_ID_MAIN) {
        ui::showTip("放入背包成功");
    } else if (goods.bagid() == BAG_ID_DEPOT && goods.num() == 0) {
        // Other goods may have taken the cell already.
        if (const GoodsPtr held = depot().getGoodsById(goods.id())) depot().removeDepotModel(held->p_goods().position);
    } else if (goods.bagid() == BAG_ID_DEPOT) {
        depot().updateDepotModel(makeRecord(goods));
        ui::showTip("放入仓库成功");
    }
}

void DepotController::depotSwapHandler(const moxproto::m_depot_swap_toc& reply) {
    // Either half may be absent, and each is applied on its own, in the order goods1, goods2.
    if (reply.has_goods1()) applySwapped(reply.goods1());
    if (reply.has_goods2()) applySwapped(reply.goods2());
}

void DepotController::depotTidyHandler(const moxproto::m_depot_tidy_toc& reply) {
    ui::showTip("整理成功");
    // An empty list means that there is nothing to rearrange, not that the warehouse is empty, so
    // the cells keep their goods.
    if (reply.goods_list().empty()) return;
    // Clearing must come before writing, because it starts at the last listed position itself.
    // With 2 records it empties cells 2 and up, then the loop fills 1 and 2 again.
    depot().resetBagGoodsFromIndex(reply.goods_list_size());
    for (const RecordPtr& record : depotControllerRecordsOf(reply.goods_list())) depot().updateDepotModel(record);
}

void DepotController::depotGridChangedHandler(const moxproto::m_depot_extend_toc& reply) {
    // Called without records, so the goods in the cells stay as they are and only the count grows.
    depot().setDepotOpenedCount(reply.depot_num());
    depot().setLastExtendPos(DepotModel::EXTEND_ITEM_TYPE, true);
    ui::showTip("开仓库成功");
}
