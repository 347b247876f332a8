/*
 * Turns the server's goods replies into changes of the bag model, and the player's bag actions
 * into requests. A request leaves the model as it is; the bag changes when a reply arrives.
 * Replies that carry bag records go through updateList, which applies them in one ApplyingList
 * scope and then sends BAG_GOODS_CHANGE2. The controller hears that event itself and gathers a
 * burst of them into one later BAG_GOODS_CHANGE. init also fills the hooks through which the bag
 * reaches the main screen.
 */
#include "features/inventory/bag/BagController.h"

#include "base/Log.h"
#include "base/Text.h"
#include "features/inventory/bag/BagHooks.h"
#include "features/inventory/bag/BagView.h"
#include "features/inventory/bag/GoodsFlights.h"
#include "features/mainScreen/MainUIController.h"
#include "features/mainScreen/MainUIFrame.h"
#include "features/mainScreen/MainUIModel.h"
#include "game/util/Names.h"
#include "game/widgets/goods/BagItem.h"
#include "game/widgets/goods/GoodsGlows.h"
#include "proto/goods.send.h"
#include "proto/item.pb.h"
#include "proto/item.send.h"
#include "proto/shop.pb.h"
#include "proto/shop.send.h"
#include "runtime/WorldEntry.h"
#include "runtime/state/GameGlobal.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr int64_t MAP_WITHOUT_BAG = 12005;
// Counted from the first change of a burst, not from the last, so a steady stream of changes is
// still told about every half second.
constexpr double BURST_SECONDS = 0.5;

BagModel& bagControllerBag() {
    return BagModel::getInstance();
}

std::vector<RecordPtr> bagControllerRecordsOf(const google::protobuf::RepeatedPtrField<moxproto::p_goods>& goods) {
    std::vector<RecordPtr> records;
    for (const auto& each : goods) records.push_back(makeRecord(each));
    return records;
}

// A template because the swap and divide replies are unrelated message types that share these two
// field names. A goods2 that the server left out reads as an empty message, whose id of 0 makes
// updateList skip it.
template <class Reply>
std::vector<RecordPtr> pairOf(const Reply& reply) {
    return {makeRecord(reply.goods1()), makeRecord(reply.goods2())};
}

/// Gives how many were gained.
int64_t applyRecord(const RecordPtr& record, GoodsListFlags flags) {
    // The held count has to be read before the model changes, since the gain is the difference: a
    // record of 4 for a held stack of 5 gives -1, and a record of 2 for an id not held gives 2.
    const GoodsPtr held = bagControllerBag().getBagGoodsById(record->id);
    const int64_t gained = record->num - (held ? held->num() : 0);
    const GoodsChange change{.initial = flags.initial, .rearrange = flags.rearrange, .noGrowth = gained <= 0};
    if (!bagControllerBag().updateGoods(record, change)) bagControllerBag().addGoods(record, change);
    return gained;
}

void confirmLoss(const GoodsModel& goods, const std::string& intent, std::string alertTag,
                 std::function<void()> onConfirm) {
    const GoodsRecord& record = goods.p_goods();
    // Goods without a name end here with a log line: no alert opens, so nothing can be confirmed
    // or sent.
    if (record.name.empty()) return gprint("goods of type {} have no name", record.typeid_);
    const std::string name =
        GameUtil::getNameWithRonglian(GameUtil::getNameWithSuit(record.name, record.is_suit), record.ronglian);
    // The alert's text is markup, so the whole sentence is escaped once the name is in it; a name
    // with a tag in it is then shown letter by letter.
    ui::confirm(HtmlUtil::escape(intent + "(" + name + ")？"), std::move(onConfirm), std::move(alertTag));
}

std::optional<Vec2> positionIfShown(const ScreenButton& found) {
    return found && found.button->isShown() ? std::optional(found.position) : std::nullopt;
}

/// Where gained and used goods fly, and the pushes of summons.
void askTheMainScreen() {
    auto& hooks = BagHooks::getInstance();
    // The frame is looked up at each call and not captured, so the hook keeps no pointer to a main
    // screen, and gives no position while there is none.
    hooks.funcButtonPosition = [](const std::string& key) {
        auto* frame = MainUIController::getMainUIView();
        return frame ? positionIfShown(frame->getFuncViewBtnByKey(key)) : std::nullopt;
    };
    hooks.activityIconPosition = [](int floor, int weight) {
        auto* frame = MainUIController::getMainUIView();
        return frame ? positionIfShown(frame->getActivityViewBtnByFloorWeight(floor, weight)) : std::nullopt;
    };
    hooks.addCallPush = [](int type, std::function<void()> onClick) {
        MainUIModel::getInstance().addPush({type, std::move(onClick)});
    };
    hooks.removeCallPush = [](int type) { MainUIModel::getInstance().removePush(type); };
}

}  // namespace

FEATURE_ENTRY(BagController)

void BagController::init() {
    // The gate is asked with each request, so it goes by the map the player is on at that moment.
    panel_.opensOn(EventType::OPEN_CLOSE_BAG_VIEW,
                   {.atlases = {"allPlist/bag.plist"},
                    .picturesAhead = BagView::firstRowsIcons,
                    .whenOpen = WhenOpen::Close,
                    .gate = [](const OpenCloseRequest&) { return gameGlobal().map.mapId != MAP_WITHOUT_BAG; }});
    BagExtension::getInstance().requested.connect(*this, sendOpenBagGridHandler);
    askTheMainScreen();

    WorldEntry::ask(*this, {"m_goods_inbag_list_tos", [] { send::m_goods_inbag_list_tos(BAG_ID_MAIN); }});
    listen<EventType::REQUEST_SELL_GOODS>(requestSellGoods);
    listen<EventType::REQUEST_DELETE>(requestDeleteGoodsHandler);
    listen<EventType::REQUEST_SPLIT_GOODS>(requestSplitGoodsHandler);
    listen<EventType::ROLE_EQUIP_CHANGED>([] { bagControllerBag().refreshEquips(); });
    // Listening to the event rather than calling updateBagGoods from updateList lets changes told
    // by other senders join the same burst.
    listen<EventType::BAG_GOODS_CHANGE2>(&BagController::updateBagGoods);
    // The bag's button stands on the world's screen: its panel's texts are rasterised in spare time from the entry on.
    listen<EventType::GAME_ENTER>(BagView::prepareTextsAhead);
    // Its cells' glows too, whose descriptions the first cells that glow would read in the tap.
    listen<EventType::GAME_ENTER>(GoodsGlows::readAhead);

    onMessage(&BagController::m_goods_inbag_list_toc);
    onMessage(&BagController::m_goods_update_toc);
    // The swap's handler reads succ and shows the reason itself; the other handlers here have no
    // branch for a refused request.
    onMessage(&BagController::m_goods_swap_toc, Refusal::Handled);
    onMessage(&BagController::m_item_extend_bag_toc);
    onMessage(&BagController::goodsTidyBackHandler);
    onMessage(&BagController::goodsSellBackHandler);
    onMessage(&BagController::goodsDeleteBackHandler);
    onMessage(&BagController::goodsDivideBackHandler);
}

void BagController::sendTidyBag(int bagId) {
    send::m_goods_tidy_tos(bagId);
}

// The message takes the goods id first, so the arguments change their order here.
void BagController::sendSwapGoodsHandler(int position, int bagId, int64_t goodsId) {
    send::m_goods_swap_tos(goodsId, position, bagId);
}

void BagController::sendOpenBagGridHandler(int cells) {
    send::m_item_extend_bag_tos(cells);
}

void BagController::sendDeleteGoodsHandler(int64_t goodsId) {
    send::m_goods_destroy_tos(goodsId);
}

void BagController::sendMoneyGoodsHandler(const std::vector<int64_t>& goodsIds) {
    send::m_shop_sale_tos(goodsIds);
}

void BagController::requestSplitGoodsHandler(const SplitRequest& split) {
    // The request has to name the cell for the part split off, so a full bag ends with a tip and
    // sends nothing.
    const auto freeCell = bagControllerBag().getEmptyItemPosition();
    if (!freeCell) return ui::showTip("背包已满");
    send::m_goods_divide_tos(split.goodsModel->id(), split.num, *freeCell, BAG_ID_MAIN);
}

// The alerts keep the id, because the model may stand for other goods by the time the player confirms.
void BagController::requestDeleteGoodsHandler(const GoodsPtr& goods) {
    confirmLoss(*goods, "您将要丢弃", "deleteGoods2", [id = goods->id()] { sendDeleteGoodsHandler(id); });
}

void BagController::requestSellGoods(const GoodsPtr& goods) {
    confirmLoss(*goods, "您将要出售", "sellGoods", [id = goods->id()] { sendMoneyGoodsHandler({id}); });
}

void BagController::updateList(const std::vector<RecordPtr>& records, GoodsListFlags flags) {
    // Holds every id of the list except 0, also those that are removed below. Only the prune step
    // reads it.
    std::set<int64_t> named;
    int order = 1;
    {
        // The inner braces end this scope before listApplied and the event go out, so their
        // listeners run after the whole list is in the model.
        const BagModel::ApplyingList applying(bagControllerBag());
        for (const RecordPtr& record : records) {
            if (record->id == 0) continue;
            named.insert(record->id);
            if (record->bagid != BAG_ID_MAIN || record->num <= 0) {
                bagControllerBag().removeGoods(record->id);
                continue;
            }
            // applyRecord must stay the first operand: it does the update itself, and behind a
            // false animate it would be skipped. The order also counts records that gained
            // nothing, so gains in the first and third record fly with orders 1 and 3.
            if (applyRecord(record, flags) > 0 && flags.animate) GoodsFlights::showGoodsAnimation(*record, order);
            ++order;
        }
        // Runs after the loop, because only then are all the ids of the list known.
        if (flags.prune) bagControllerBag().removeInvalidGoodsByComp(named);
    }
    bagControllerBag().listApplied.emit();
    dispatchEvent<EventType::BAG_GOODS_CHANGE2>();
}

void BagController::updateBagGoods() {
    // Changes that come while the timer runs are covered by the event it will send, and do not put
    // it off.
    if (burst_.running()) return;
    burst_ = after(BURST_SECONDS, [this] {
        // Cleared before the event, so that a listener which changes the bag again starts a new
        // wait.
        burst_ = {};
        dispatchEvent<EventType::BAG_GOODS_CHANGE>();
    });
}

void BagController::m_goods_inbag_list_toc(const moxproto::m_goods_inbag_list_toc& reply) {
    // The list of another bag must not get through: with prune set it would take out the main
    // bag's goods that it does not name.
    if (reply.bagid() == BAG_ID_MAIN)
        updateList(bagControllerRecordsOf(reply.goods()), {.initial = true, .prune = true});
}

void BagController::m_goods_update_toc(const moxproto::m_goods_update_toc& reply) {
    // No prune here, since an update names only some of the goods and the rest must stay.
    updateList(bagControllerRecordsOf(reply.goods()), {.animate = true});
}

void BagController::m_goods_swap_toc(const moxproto::m_goods_swap_toc& reply) {
    if (reply.succ()) updateList(pairOf(reply), {.rearrange = true});
    NotifyOnScreen::add(reply.succ() ? "交换位置成功" : HtmlUtil::escape(reply.reason()));
}

void BagController::goodsTidyBackHandler(const moxproto::m_goods_tidy_toc& reply) {
    if (reply.bagid() != BAG_ID_MAIN) return;
    // The tidied goods fill the cells from 1 on, so with 2 goods in the reply the reset starts at
    // cell 3.
    bagControllerBag().resetBagGoodsFromIndex(reply.goods_size() + 1);
    // A stack that was joined with another is named nowhere, whichever cell it lay in.
    updateList(bagControllerRecordsOf(reply.goods()), {.initial = true, .rearrange = true, .prune = true});
    NotifyOnScreen::add("位置整理成功");
    dispatchEvent<EventType::BAG_TIDY_SUCC>();
}

void BagController::goodsDivideBackHandler(const moxproto::m_goods_divide_toc& reply) {
    // Without animate the part split off does not fly, though its new id makes applyRecord count
    // it as gained.
    updateList(pairOf(reply));
}

void BagController::goodsDeleteBackHandler(const moxproto::m_goods_destroy_toc& reply) {
    ui::showTip("删除成功");
    bagControllerBag().removeGoods(reply.id());
    // The removal above does not pass through updateList, so the change has to be told here.
    dispatchEvent<EventType::BAG_GOODS_CHANGE2>();
}

// Leaves the bag model alone: it passes the sold entries on and shows the silver.
void BagController::goodsSellBackHandler(const moxproto::m_shop_sale_toc& reply) {
    dispatchEvent<EventType::SELL_GOODS_SUCC>({reply.sale_goods().begin(), reply.sale_goods().end()});
    NotifyOnScreen::add(HtmlUtil::format("出售物品成功获得元宝{}", reply.get_silver()));
}

void BagController::m_item_extend_bag_toc(const moxproto::m_item_extend_bag_toc& reply) {
    bagControllerBag().bagGridChanged(reply.grid_number());
    NotifyOnScreen::add("开背包成功");
}
