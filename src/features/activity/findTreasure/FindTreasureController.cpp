/*
 * Connects the treasure hunt to the server, the main screen and its panels. Replies go into the
 * treasure model, whose changes redraw the hunt's icon, and a successful draw shows its gains and
 * asks for the score, hunt info and depot again. Taking out or recycling depot goods first sets a
 * pending flag, and the depot push that follows is accepted only while such a flag is set. The
 * hunt and exchange panels also request their data when they open.
 */
#include "features/activity/findTreasure/FindTreasureController.h"

#include <memory>

#include "features/activity/findTreasure/ExchangeEquipViews.h"
#include "features/activity/findTreasure/FindTreasureEvents.h"
#include "features/activity/findTreasure/FindTreasurePanel.h"
#include "features/activity/findTreasure/TreasureDepotViews.h"
#include "features/activity/findTreasure/TreasureRecordView.h"
#include "features/bosses/BossHooks.h"
#include "features/inventory/exchange/ExchangeShopModel.h"
#include "features/mainScreen/MainUIEvents.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "game/items/ItemActionEvents.h"
#include "game/items/ItemConstant.h"
#include "game/items/ShopEvents.h"
#include "game/role/RoleEvents.h"
#include "proto/hunt.pb.h"
#include "proto/hunt.send.h"
#include "proto/score.send.h"
#include "runtime/Helper.h"
#include "runtime/WorldEntry.h"
#include "tables/itemVO.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/text/HtmlUtil.h"
#include "ui/windows/AlertView.h"

FEATURE_ENTRY(FindTreasureController)

namespace {

/// The main screen's icon of the hunt.
constexpr const char* ICON = "baozang";
constexpr const char* FIND_TREASURE_CONTROLLER_ATLAS = "allPlist/findTreasure.plist";

FindTreasureModel& findTreasureControllerModel() {
    return FindTreasureModel::getInstance();
}

bool isKey(int64_t typeId) {
    return typeId == FindTreasureModel::ITEM1 || typeId == FindTreasureModel::ITEM2;
}

void refreshIcon() {
    dispatchEvent<EventType::REQUEST_MODIFY_MAINUI_ICON>({.floor = 1});
}

// Turns the goods of a message into bag records. Each is stamped with the depot's bag id, so that
// all of them count as lying in the depot.
std::vector<RecordPtr> depotRecords(const google::protobuf::RepeatedPtrField<moxproto::p_goods>& list) {
    std::vector<RecordPtr> records;
    for (const auto& goods : list) {
        auto record = std::make_shared<GoodsRecord>(GoodsRecord::from(goods));
        record->bagid = BAG_ID_TREASURE_DEPOT;
        records.push_back(std::move(record));
    }
    return records;
}

// The model is filled before the icon, the event and the boss hook are told, so that whoever reads
// the model in response finds the new info.
void m_hunt_info_toc(const moxproto::m_hunt_info_toc& reply) {
    HuntInfo info = HuntInfo::from(reply);
    findTreasureControllerModel().setHuntData(info);
    refreshIcon();
    dispatchEvent<EventType::M_HUNT_INFO_TOC>(info);
    bossHooks().huntInfoCame.emit();
}

void m_hunt_depot_info_toc(const moxproto::m_hunt_depot_info_toc& reply) {
    findTreasureControllerModel().setHuntDepotBagData(
        {.goods_lst = depotRecords(reply.goods_lst()), .depot_num = reply.depot_num()});
}

void m_hunt_depot_tidy_toc(const moxproto::m_hunt_depot_tidy_toc& reply) {
    NotifyOnScreen::add("整理成功!");
    findTreasureControllerModel().updateHuntDepotGoodsList(depotRecords(reply.goods_list()), false);
}

/// The gains of a draw, in the reply's order; a count without its item, or the reverse, is left out.
std::vector<config::Item> gainsOf(const moxproto::m_hunt_fetch_toc& reply) {
    std::vector<config::Item> gains;
    // The shorter of the two lists decides: three items with two counts give two gains.
    const int count = std::min(reply.item_size(), reply.num_size());
    for (int i = 0; i < count; ++i) gains.push_back({.typeid_ = reply.item(i), .num = reply.num(i)});
    return gains;
}

/// A key bought: the main-screen icon is drawn again.
void notifyBuyShopRes(const BoughtGoods& goods) {
    if (isKey(goods.typeid_)) refreshIcon();
}

/// Reaching or passing the super-VIP level of the refresh asks for the hunt info again.
void notifySuperVipInfo(const RoleFieldChange& change) {
    // From 5 to 7 reaches the level and from 6 to 8 passes it, so both ask; from 7 to 8 does
    // neither. Reaching looks at the new value alone, so a change from 8 to 7 asks too.
    constexpr int64_t LEVEL = FindTreasureController::SVIP_REFRESH_LEVEL;
    const bool reaches = change.newValue == LEVEL;
    const bool passes = change.oldValue < LEVEL && change.newValue > LEVEL;
    if (reaches || passes) FindTreasureController::m_hunt_info_tos();
}

// Goes through the controller's own sender, which sets the pending flag; without that flag the
// depot push would be dropped. An id of 0 would take out the whole depot.
void getItemFromDepot(int64_t goodsId) {
    FindTreasureController::m_hunt_depot_fetch_tos(goodsId);
}

}  // namespace

// Ties each panel to its opening event, asks for the hunt info and the depot on entering the
// world, and registers the replies, events, icon and boss hooks.
void FindTreasureController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_FIND_TREASURE_VIEW, {.atlases = {FIND_TREASURE_CONTROLLER_ATLAS}});
    depot_.opensOn(EventType::OPEN_CLOSE_TREASURE_DEPOT_VIEW, {.atlases = {FIND_TREASURE_CONTROLLER_ATLAS}});
    record_.opensOn(EventType::OPEN_CLOSE_TREASURE_RECORD_VIEW);
    exchange_.opensOn(EventType::OPEN_CLOSE_EXCHANGE_EQUIP_VIEW);
    exchangeRecord_.opensOn(EventType::OPEN_CLOSE_EXCHANGE_RECORD_VIEW);
    // The exchange panel builds its tab only when counts arrive, so opening it has to set off the
    // update of the reward infos.
    listen<EventType::OPEN_CLOSE_EXCHANGE_EQUIP_VIEW>([](const OpenCloseRequest& request) {
        if (request.opens()) ExchangeShopModel::getInstance().updateRewardInfos();
    });
    listen<EventType::OPEN_CLOSE_FIND_TREASURE_VIEW>([](const OpenCloseRequest& request) {
        if (request.opens()) send::m_role_score_query_tos(ScoreType::BAOZHANG);
    });

    WorldEntry::ask(*this, {.name = "m_hunt_info_tos", .send = send::m_hunt_info_tos, .delay = 1});
    // Wrapped in a lambda because the function has a parameter with a default, and a plain
    // function pointer would lose that default.
    WorldEntry::ask(*this, {.name = "m_hunt_depot_info_tos", .send = [] { m_hunt_depot_info_tos(); }});
    onMessage(m_hunt_info_toc);
    // The handler receives refusals as well, and checks the error code itself.
    onMessage(&FindTreasureController::m_hunt_fetch_toc, Refusal::Handled);
    onMessage<moxproto::m_hunt_today_reward_fetch_toc>([] {});
    onMessage(m_hunt_depot_info_toc);
    // Nothing to do on this reply: the message to the player and the new goods list come with the
    // depot update push.
    onMessage<moxproto::m_hunt_depot_fetch_toc>([] {});
    onMessage<moxproto::m_hunt_depot_recycle_toc>([] {});
    onMessage(m_hunt_depot_tidy_toc);
    onMessage(&FindTreasureController::m_hunt_depot_update_toc, Refusal::Handled);
    onMessage<moxproto::m_hunt_free_times_toc>([] {});

    listen<EventType::RECV_BUY_SHOP_SUCESS_TOC_1>(notifyBuyShopRes);
    listen<EventType::ROLE_SUPER_VIP_LEVEL_CHANGE>(notifySuperVipInfo);
    listen<EventType::FETCH_ITEM_TREASURE_BAG>(getItemFromDepot);

    // The dot shows if the hunt has a notice or goods still lie in the depot.
    ActivityIcons::add(ICON, {.redDot = [] {
                           return findTreasureControllerModel().isNotice() > 0 ||
                                  findTreasureControllerModel().getDepotGoodsNum() > 0;
                       }});
    // The dot depends on both the hunt data and the depot goods, so a change in either redraws the
    // icon.
    ui::watch(this, findTreasureControllerModel().huntData, [] { ActivityIcons::refresh({ICON}); });
    ui::watch(this, findTreasureControllerModel().depotGoodsData, [] { ActivityIcons::refresh({ICON}); });

    bossHooks().m_hunt_info_tos = m_hunt_info_tos;
    // Gives no value until the first hunt info has come, so that the caller can tell "not known
    // yet" from no draws today.
    bossHooks().todayHuntTimes = []() -> std::optional<int64_t> {
        if (!findTreasureControllerModel().hasHuntData()) return std::nullopt;
        return findTreasureControllerModel().getHuntData().today_times;
    };
}

// Takes the reply to a draw. Success shows the gains and asks for the three things a draw changes:
// score, hunt info and depot. A refusal goes to the common error handler.
void FindTreasureController::m_hunt_fetch_toc(const moxproto::m_hunt_fetch_toc& reply) {
    const std::vector<config::Item> gains = gainsOf(reply);
    if (reply.err_code() == 0) {
        std::vector<std::string> texts;
        for (const config::Item& gain : gains) {
            const auto row = gameconfig::itemVO().find(gain.typeid_);
            // An item that the table lacks is still announced, with an empty name.
            texts.push_back(fmt::format("恭喜获得了{}个{}", gain.num, row ? row->name() : ""));
        }
        showGains(std::move(texts));
        send::m_role_score_query_tos(ScoreType::BAOZHANG);
        m_hunt_info_tos();
        m_hunt_depot_info_tos();
    } else {
        Helper::errorHandler(reply);
    }
    // Runs after either outcome, with whatever gains the reply carried.
    findTreasureControllerModel().changeRechord(gains);
}

// Shows the texts one per timer tick instead of all at once. Ten texts take ten ticks, 0.3 seconds
// apart, and the eleventh tick stops the timer.
void FindTreasureController::showGains(std::vector<std::string> texts) {
    struct Toasts {
        std::vector<std::string> texts;
        size_t next = 0;
        Timer timer;
    };
    // The texts, the position and the timer must outlive this call, so they share one object that
    // the timer's callback keeps alive.
    auto toasts = std::make_shared<Toasts>(Toasts{.texts = std::move(texts)});
    toasts->timer = every(TOAST_INTERVAL, [toasts] {
        if (toasts->next >= toasts->texts.size()) return toasts->timer.stop();
        // Names are escaped so that characters such as < show as text and are not read as markup.
        NotifyOnScreen::add(HtmlUtil::escape(toasts->texts[toasts->next++]));
    });
}

// Accepts a push only without an error and while a fetch or a recycle is pending; others leave the
// model untouched. If both are pending, the first push counts as the recycle and the next as the
// fetch.
void FindTreasureController::m_hunt_depot_update_toc(const moxproto::m_hunt_depot_update_toc& push) {
    if (push.err_code() != 0 || !(depotFetchPending_ || depotRecyclePending_)) return;
    if (depotRecyclePending_) {
        depotRecyclePending_ = false;
        NotifyOnScreen::add("回收物品成功!");
    } else {
        depotFetchPending_ = false;
        NotifyOnScreen::add("取出物品成功!");
    }
    findTreasureControllerModel().updateHuntDepotGoodsList(depotRecords(push.goods()), true);
}

// While the handle still points to an alert, further calls do nothing, so notices don't pile up.
// The alert's button opens the exchange panel.
void FindTreasureController::notifyNewEquipExchangeInfo() {
    if (exchangeAlert_) return;
    auto& alert =
        ui::createAlertView({.desc = "您有新的装备可以兑换！",
                             .btns = {{"点击查看", [] { openPanel(EventType::OPEN_CLOSE_EXCHANGE_EQUIP_VIEW); }}},
                             .alertTag = "onClickSeeTag",
                             .needCheckBox = true});
    exchangeAlert_ = Handle<Node>(alert);
}

void FindTreasureController::m_hunt_info_tos() {
    send::m_hunt_info_tos();
}

void FindTreasureController::m_hunt_fetch_tos(int num) {
    send::m_hunt_fetch_tos(num);
}

void FindTreasureController::m_hunt_today_reward_fetch_tos(int64_t times) {
    send::m_hunt_today_reward_fetch_tos(static_cast<int32_t>(times));
}

void FindTreasureController::m_hunt_depot_info_tos(int64_t npc_id) {
    send::m_hunt_depot_info_tos(npc_id);
}

void FindTreasureController::m_hunt_depot_fetch_tos(int64_t goods_id) {
    // Set before sending, so that the flag is already there when the depot push arrives. The
    // function is static, hence the way through the instance.
    getInstance().depotFetchPending_ = true;
    send::m_hunt_depot_fetch_tos(goods_id);
}

void FindTreasureController::m_hunt_depot_recycle_tos(const std::vector<int64_t>& equipids) {
    // Separate from the fetch flag, because it decides which success message the depot push shows.
    getInstance().depotRecyclePending_ = true;
    send::m_hunt_depot_recycle_tos(equipids);
}

void FindTreasureController::m_hunt_depot_tidy_tos() {
    send::m_hunt_depot_tidy_tos();
}

void FindTreasureController::m_hunt_depot_update_tos() {
    send::m_hunt_depot_update_tos();
}
