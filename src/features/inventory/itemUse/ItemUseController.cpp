/*
 * Takes a bag item from the wish to use it to the effects after the server's reply. useGoods()
 * checks the refusals, then offers the item to the saved-experience dialog, the jump of its config
 * row and the routes, in that order; what none of them takes goes to sendUseGoodsHandler(), which
 * sends the request or opens a panel instead. The reply names only a type, so the flight flag and
 * the bag cell are remembered beforehand for m_item_use_toc(). The file also opens the use dialogs
 * and handles team and guild calls.
 */
#include "features/inventory/itemUse/ItemUseController.h"

#include "config/derived/Collections.h"
#include "features/inventory/bag/BagHooks.h"
#include "features/inventory/bag/GoodsFlights.h"
#include "features/inventory/itemUse/UseDialogs.h"
#include "game/animation/Effects.h"
#include "game/items/BagModel.h"
#include "game/jump/ConfigEvents.h"
#include "game/role/RoleModel.h"
#include "proto/item.pb.h"
#include "proto/item.send.h"
#include "runtime/Hook.h"
#include "runtime/WorldEntry.h"
#include "runtime/screen/VisibleRect.h"
#include "runtime/sound/GameMusicManager.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "tables/box2.h"
#include "ui/notices/NotifyOnScreen.h"

namespace {

constexpr int64_t MAP_WHERE_THE_DEAD_USE_ITEMS = 12005;
/// A stack of these opens one box after another.
constexpr int64_t CHAINED_BOX = 20000706;
constexpr int64_t FIREWORKS[] = {20503005, 20503006};
/// The wardrobe's tab of each fashion kind.
const std::map<int64_t, int> FASHION_TAB_BY_KIND = {{501, 6}, {502, 2}, {503, 5}, {504, 4},
                                                    {505, 3}, {506, 7}, {507, 7}};
/// A team call, type 1, is the main screen's push 13, and a guild call push 14.
constexpr int CALL_PUSH_BASE = 12;

BagModel& itemUseControllerBag() {
    return BagModel::getInstance();
}

bool hasLimitedUses(int64_t typeId) {
    return isOneOf(typeId, {ItemId::RANDOM_STONE, ItemId::HOME_STONE});
}

// Picks the stack with the least endurance left, so that begun ones are finished first: of 3, 7
// and 1 it takes the 1. The check before it matters because std::ranges::min must not be given an
// empty range.
GoodsPtr getMinRemainTimesModel(int64_t typeId) {
    if (!itemUseControllerBag().findFirst(typeId)) return nullptr;
    return std::ranges::min(itemUseControllerBag().getBagGoodsByTypeid(typeId), {},
                            [](const GoodsPtr& each) { return each->p_goods().current_endurance; });
}

void playOnTop(const std::string& effect) {
    AnimationManager::showEffect(effect, LayerManager::topLayer(), {.position = VisibleRect::center(), .loop = false});
}

void playGoodsUseEffect(int64_t typeId) {
    const std::string sound = GoodsModel::create(typeId)->itemConfig().useSound();
    // An empty text and "0" both stand for no sound.
    if (!sound.empty() && sound != "0") GameMusicManager::playEffect2(sound);
}

}  // namespace

FEATURE_ENTRY(ItemUseController)

void ItemUseController::init() {
    // Appended at the end, while addRoute() inserts at the front, so a feature's route keeps its
    // precedence even if it was added before init().
    std::ranges::move(standardRoutes(), std::back_inserter(routes_));
    addDialogs();
    // Goods that are due use up their whole stack; the event below takes the default count of one.
    itemUseControllerBag().autoUseDue.connect(*this,
                                              [this](const GoodsPtr& goods) { useGoods(goods, {.wholeStack = true}); });
    listen<EventType::REQUEST_USE_GOODS>([this](const GoodsPtr& goods) { useGoods(goods); });
    WorldEntry::ask(*this, {"m_item_use_limit_info_tos", [] { send::m_item_use_limit_info_tos(ItemId::EXP_BEAD); }});
    onMessage(&ItemUseController::m_item_use_toc);
    onMessage(&ItemUseController::m_item_use_limit_info_toc);
    onMessage(&ItemUseController::m_role2_call_toc);
}

void ItemUseController::addDialogs() {
    // Keeps a dialog from opening on a request that carries no goods.
    const auto hasGoods = [](const OpenCloseRequest& request) { return goodsOf(request) != nullptr; };
    countDialog_.opensOn(EventType::BATCHUSE_OR_SPLIT_ITEMS_VIEW, {.gate = hasGoods});
    boxChoice_.opensOn(EventType::OPEN_CLOSE_BOXSELECT_VIEW,
                       {.atlases = {"allPlist/boxselect.plist"}, .gate = hasGoods});
    beadDialog_.opensOn(EventType::USE_GOODS_TIPS_VIEW, {.gate = hasGoods});
    // A box of the choice table asks for its choice in the same panel, by the box's goods id.
    listenPanel(this, EventType::OPEN_CLOSE_SELECTGIT_VIEW, [this](OpenCloseRequest request) {
        // sendUseGoodsHandler() passes just the id, while the dialog works on goods in the
        // options, so they are filled in here.
        request.options = BagModel::getInstance().getBagGoodsById(request.id.value_or(0));
        boxChoice_.handle(request);
    });

    // Batch use and splitting share one dialog, and the request's type tells it which of them to
    // show.
    const auto openCountDialog = [this](int mode, OpenCloseRequest request) {
        request.type = mode;
        countDialog_.handle(request);
    };
    listenPanel(this, EventType::OPEN_CLOSE_GOODS_BATCH_USE_VIEW,
                std::bind_front(openCountDialog, BatchUseOrSplitItemsView::BATCH_USE));
    listenPanel(this, EventType::OPEN_CLOSE_SPLIT_ITEMS_VIEW,
                std::bind_front(openCountDialog, BatchUseOrSplitItemsView::SPLIT));
}

// An empty refusal makes isRefused() fall back to its general text.
void ItemUseController::setUseGoodsEnabled(bool enabled, std::string refusal) {
    useEnabled_ = enabled;
    useDisabledText_ = std::move(refusal);
}

// Tells the player the reason itself, so a caller just returns. Only the first reason that holds
// is shown.
bool ItemUseController::isRefused() const {
    if (!useEnabled_) {
        NotifyOnScreen::add(useDisabledText_.empty() ? "当前不允许使用物品" : HtmlUtil::escape(useDisabledText_));
    } else if (myRole().isDead() && gameGlobal().map.mapId != MAP_WHERE_THE_DEAD_USE_ITEMS) {
        NotifyOnScreen::add("角色已处于死亡状态！");
    } else if (myRole().base().status() == ROLE_STATUS_PRACTISING) {
        NotifyOnScreen::add("修炼中，不能使用物品。");
    } else if (dataGlobal().isCouldNotUseItem2) {
        ui::showTip("当前状态无法使用");
    } else {
        return false;
    }
    return true;
}

void ItemUseController::useGoods(GoodsPtr goods, const UseOptions& options) {
    if (!goods || isRefused()) return;
    const int64_t typeId = goods->typeId();
    // Stored by type because the reply carries no more than that. The latest use of a type
    // decides, and it is stored even if a route takes the item.
    playUseEffectByType_[typeId] = options.playUseEffect;
    // Whichever stone was clicked, the most used one of its type is spent.
    if (const GoodsPtr mostUsed = hasLimitedUses(typeId) ? getMinRemainTimesModel(typeId) : nullptr) goods = mostUsed;
    if (dataGlobal().isCouldNotUseItem && (hasLimitedUses(typeId) || typeId == ItemId::TRANSFER_STONE))
        return ui::showTip("目前无法使用");

    if (goods->isSaveExp()) return openPanel<EventType::USE_GOODS_TIPS_VIEW>(goods);
    if (const config::Jump jump = goods->itemConfig().mode())
        return dispatchEvent<EventType::DO_CONFIG_EVENT>(ConfigEventArgs::of(jump));
    // A route gets options.count; wholeStack matters only for the general request below.
    if (const auto* route = findIf(routes_, [&](const ItemRoute& each) { return each.applies(*goods); }))
        return route->act(goods, options.count);
    sendUseGoodsHandler(*goods, options.wholeStack ? goods->num() : options.count);
}

void ItemUseController::sendUseGoodsHandler(const GoodsModel& goods, int64_t count,
                                            const std::vector<int64_t>& effectIds) {
    // Goods outside the main bag are passed over without a notice.
    if (goods.p_goods().bagid != BAG_ID_MAIN) return;
    if (goods.typeId() == ItemId::RENAME_CARD) return callHook(BagHooks::getInstance().openRename);
    if (goods.typeId() == ItemId::CLASS_CHANGE_TOKEN) return openPanel(EventType::OPEN_CLOSE_ZHUANZHI_VIEW);
    // Noted before the request, since the reply does not tell the cell; BAG_USED_GOODS_SUCC reads
    // it later.
    lastUsedCell_ = goods.p_goods().position;
    // Boxes of the choice table send nothing yet: the panel asks for the choice first.
    if (gameconfig::box2().contains(goods.typeId()))
        return openPanel(EventType::OPEN_CLOSE_SELECTGIT_VIEW, {.id = goods.id(), .data = goods.typeId()});
    send::m_item_use_tos(goods.id(), static_cast<int32_t>(count), effectIds, {});
}

void ItemUseController::m_item_use_tos(int64_t goodsId, int64_t count, const std::vector<int64_t>& effectIds,
                                       const std::vector<std::string>& extraParams) {
    send::m_item_use_tos(goodsId, static_cast<int32_t>(count), effectIds, extraParams);
}

void ItemUseController::m_item_use_toc(const moxproto::m_item_use_toc& reply) {
    dispatchEvent<EventType::EQUIPADVANCE_SUCC>();
    // A type that never went through useGoods() has no entry and takes the other branch, which
    // leaves the effect to the listeners of the event.
    if (valueOr(playUseEffectByType_, reply.type_id())) {
        GoodsFlights::playUseGoodsViewEffect(reply.type_id());
    } else {
        dispatchEvent<EventType::BAG_USED_GOODS_SUCC>({reply.type_id(), lastUsedCell_});
    }
    if (!dataGlobal().isShenHeFu()) ui::showTip("使用物品成功");
    playGoodsUseEffect(reply.type_id());
    celebrate(reply.type_id());
}

// Medicine and fireworks end here, whereas a fashion item goes on to the last check.
void ItemUseController::celebrate(int64_t typeId) {
    if (typeId == ItemId::MEDICINE) return dispatchEvent<EventType::USED_ITEM_SERVER_TIME>(typeId);
    if (contains(FIREWORKS, typeId)) return playOnTop("yanhua");
    if (const auto* fashion = gameconfig::fashions_stone().find(typeId)) {
        playOnTop("jhcg");
        // Kind 503 opens tab 5, for example; kinds 506 and 507 share tab 7.
        openPanel(EventType::OPEN_CLOSE_WARDROBE_VIEW,
                  {.index = valueOr(FASHION_TAB_BY_KIND, fashion->type()), .type = 1, .id = typeId});
    }
    // Each reply starts the next use a second later. After the last box findFirst() gives null, on
    // which useGoods() returns, and the chain ends.
    if (typeId == CHAINED_BOX) after(1, [this] { useGoods(itemUseControllerBag().findFirst(CHAINED_BOX)); });
}

void ItemUseController::m_item_use_limit_info_toc(const moxproto::m_item_use_limit_info_toc& reply) {
    const UseLimit limit{reply.type_id(), reply.cur_use_count(), reply.max_use_count()};
    dispatchEvent<EventType::UPDATE_USE_GOODS_TIPS_VIEW>(limit);
    // The bag keeps the uses left, not those made: 2 of 5 used gives 3.
    itemUseControllerBag().setJingYanZhuTime(limit.max_use_count - limit.cur_use_count);
}

// Handles types 1 and 2 and drops any other. A new call of the same kind replaces the earlier one.
void ItemUseController::m_role2_call_toc(const moxproto::m_role2_call_toc& call) {
    if (call.type() != 1 && call.type() != 2) return;
    const int kind = CALL_PUSH_BASE + call.type();
    // Holds a copy of the call, because the push may open the dialog long after this message is
    // gone.
    const auto showDialog = [call] { callHook(BagHooks::getInstance().showCallDialog, call); };
    const auto removePush = [kind] { callHook(BagHooks::getInstance().removeCallPush, kind); };

    removePush();
    callHook(BagHooks::getInstance().addCallPush, kind, showDialog);
    showDialog();
    // The timer of the earlier call must not remove the push of the new one.
    callEndByPushKind_[kind].stop();
    // The timeout is a moment on the server's clock: 1060 at server time 1000 leaves the push for
    // 60 seconds.
    callEndByPushKind_[kind] = after(static_cast<double>(call.timeout() - gameGlobal().serverTime), removePush);
}
