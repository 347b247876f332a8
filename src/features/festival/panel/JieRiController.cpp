#include "features/festival/panel/JieRiController.h"

#include <algorithm>

#include "engine/IdleWork.h"
#include "features/bosses/BossEvents.h"
#include "features/events/hundredServer/BaiFuModel.h"
#include "features/festival/panel/JieRiEvents.h"
#include "features/festival/panel/JieRiModel.h"
#include "features/festival/panel/JieRiTabs.h"
#include "features/festival/panel/JieRiView.h"
#include "features/festival/panel/LotteryView.h"
#include "features/festival/panel/ShenMiShopView.h"
#include "features/instances/InstanceEvents.h"
#include "features/inventory/shop/ShopController.h"
#include "features/mainScreen/MainUIEvents.h"
#include "game/role/RoleEvents.h"
#include "game/role/RoleModel.h"
#include "proto/dabao_fb.send.h"
#include "proto/festival.send.h"
#include "proto/shop.pb.h"
#include "proto/shop.send.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "tables/mapClientVO.h"
#include "ui/notices/Tips.h"
#include "ui/windows/PanelReadsAhead.h"
#include "ui/windows/PanelsAhead.h"

FEATURE_ENTRY(JieRiController)

namespace {

/// The claim flags of kind 1 may open the panel; those of kind 2 mark its menu.
constexpr int FLAGS_AFTER_LIST = 1, FLAGS_OF_MENU = 2;
/// The server's first days, on which a server that is not merged holds no festival.
constexpr int64_t QUIET_DAYS = 3;
constexpr double ASK_AFTER_LOGIN = 5, ASK_AFTER_LEVEL = 1, FLAGS_AFTER = 1, OPEN_AFTER = 0.5;
/// Map classes on which the panel does not open by itself: the instances.
constexpr int64_t INSTANCE_MAP_CLASSES[] = {1, 99};
constexpr int TURNTABLE_PRIZE_WAITING = 2;

JieRiModel& jieRiControllerModel() {
    return JieRiModel::getInstance();
}

/// Whether the festivals may be asked for now: not in the first days of a new server, nor while the hundred-server
/// event runs.
bool mayAskForFestivals() {
    if (!gameGlobal().isMerge && gameGlobal().serverTime <= GameUtil::getEndTimeByDays(QUIET_DAYS)) return false;
    return !BaiFuModel::getInstance().isBaiFuOpen();
}

bool onInstanceMap() {
    const auto map = gameconfig::mapClientVO().find(gameGlobal().map.mapId);
    return map && std::ranges::count(INSTANCE_MAP_CLASSES, map->index()) > 0;
}

void m_festival_request_isreward_toc(const moxproto::m_festival_request_isreward_toc& reply) {
    if (reply.type() == FLAGS_AFTER_LIST) {
        if (dataGlobal().is_cross_server) return;
        if (std::ranges::count(reply.reward1367(), 1) > 0) openPanel(EventType::OPEN_CLOSE_JIERI_VIEW);
        return;
    }
    if (reply.type() != FLAGS_OF_MENU) return;
    jieRiControllerModel().updateRewardList({reply.reward1367().begin(), reply.reward1367().end()});
    jieRiControllerModel().rewardListChanged.emit();
    dispatchEvent<EventType::ICON_STATUS_CHANGE>();
}

void m_festival_turn_info_toc(const moxproto::m_festival_turn_info_toc& reply) {
    jieRiControllerModel().setTurnInfo(reply);
    jieRiControllerModel().turnInfoChanged.emit();
    if (reply.status() == TURNTABLE_PRIZE_WAITING) send::m_festival_turn_reward_tos();
}

void m_festival_turn_do_toc(const moxproto::m_festival_turn_do_toc& reply) {
    // A refused draw is dropped: the panel stays as it was.
    if (!reply.succ() || reply.result().empty()) return;
    jieRiControllerModel().turnDrawn.emit(reply.result(0));
}

void shopItemsReturnHandler(const JieRiShopItems& items) {
    const auto at = [](const std::vector<int64_t>& list, size_t k) { return k < list.size() ? list[k] : 0; };
    std::vector<ShenmiShopEntry> entries;
    for (size_t k = 0; k < items.sale_list.size(); ++k)
        entries.push_back({items.sale_list[k], at(items.amount_list, k), at(items.today_bought_list, k),
                           at(items.total_bought_list, k)});
    jieRiControllerModel().updateShenmiShopData(std::move(entries));
}

/// The shop's answer for the mystery shop's goods, as the festival reads it.
void m_shop_items_toc(const moxproto::m_shop_items_toc& reply) {
    const auto list = [](const auto& field) { return std::vector<int64_t>(field.begin(), field.end()); };
    dispatchEvent<EventType::JIERI_SHOP_ITEMS_RETURN>({.sale_list = list(reply.sale_list()),
                                                       .amount_list = list(reply.amount_list()),
                                                       .today_bought_list = list(reply.today_bought_list()),
                                                       .total_bought_list = list(reply.total_bought_list()),
                                                       .shop_id = reply.shop_id()});
}

void mapChangeHandler() {
    for (const auto& row : JieRiModel::getJieRiBossVO()) {
        if (row.map_id() != gameGlobal().map.mapId) continue;
        ui::showTip("注意：该地图杀人将增加PK值！！！");
        return;
    }
}

}  // namespace

void JieRiController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_JIERI_VIEW,
                   {.atlases = {"allPlist/jieRi.plist"},
                    // The mystery shop's page loads its change button's atlas as it is built.
                    .pageAtlases = {ShenMiShopView::CHANGE_ATLAS},
                    // A claim button stands grey until the server says it may be claimed, on most pages; the idle
                    // and boss pages grey their way button's caption for a role below their level or rebirth. One
                    // unnamed picture drawn grey would have the whole atlas greyed at that page's first showing.
                    .shownGrey = {"#jieRi/lq_btn1.png", "#jieRi/kelingqu.png", "#jieRi/yilingqu.png",
                                  jieri::IDLE_LEVEL_TOO_LOW, jieri::BOSS_REBIRTH_TOO_LOW},
                    .picturesAhead = JieRiView::picturesAhead,
                    .gate = [this](const OpenCloseRequest& request) { return openJieRiLater(request); }});
    ui::readsAhead(EventType::OPEN_CLOSE_JIERI_VIEW, [] { JieRiView::prepareTextsAhead(); });
    lottery_.opensOn(EventType::OPEN_CLOSE_LOTTERY_VIEW,
                     {.atlases = {"allPlist/lottery.plist"}, .gate = [](const OpenCloseRequest&) {
                          send::m_festival_turn_info_tos();
                          return true;
                      }});
    listen<EventType::GAME_ENTER>(&JieRiController::gameEnterHandler);
    listen<EventType::ROLE_LEVEL_CHANGED>(
        [this](const RoleFieldChange& change) { roleLevelChangedHandler(change.oldValue, change.newValue); });
    listen<EventType::REQUEST_FESTIVAL_TIME>([] { send::m_festival_list_tos(); });
    listen<EventType::REQUEST_FESTIVAL_ISREWARD>([](int opType) { send::m_festival_request_isreward_tos(opType); });
    listen<EventType::REQUEST_FESTIVAL_INFO>([](int64_t type) {
        if (type == FestivalType::BOSS) return send::m_dabao_fb_info_tos();
        send::m_festival_info_tos(static_cast<int32_t>(type));
    });
    listen<EventType::REQUEST_FESTIVAL_FETCH>(
        [](const FestivalFetch& fetch) { send::m_festival_fetch_tos(static_cast<int32_t>(fetch.type), fetch.id); });
    listen<EventType::REQUEST_FESTIVAL_HONGBAO_LIST>([](int page) {
        constexpr int PAGE_SIZE = 10;
        send::m_festival_hongbao_rank_tos(page, PAGE_SIZE);
    });
    listen<EventType::REQUEST_FESTIVAL_LOG>([] { send::m_festival_log_tos(); });
    listen<EventType::REQUEST_FESTIVAL_SHOP_REFRESH>(&JieRiController::m_shop_jieri_shenmi_tos);
    listen<EventType::JIERI_SHOP_ITEMS_RETURN>(shopItemsReturnHandler);
    // The free change of the assortment is due: the shop is asked for anew.
    listen<EventType::REQUEST_REFRESH_MYSTERIOUS_SHOP>([](int type) { send::m_shop_jieri_shenmi_tos(type); });
    listen<EventType::CHANGED_MAP>(mapChangeHandler);
    ShopController::itemsOf(SHENMI_SHOP_ID).connect(*this, m_shop_items_toc);

    onMessage<moxproto::m_festival_list_toc>([this](const moxproto::m_festival_list_toc& reply) {
        if (myRole().level() < FESTIVAL_LEVEL) return;
        const bool running = jieRiControllerModel().updateFestivalList(reply.details());
        dispatchEvent<EventType::REQUEST_MODIFY_MAINUI_ICON>({.floor = 1});
        if (!running || onInstanceMap()) return;
        after(FLAGS_AFTER, [] { send::m_festival_request_isreward_tos(FLAGS_AFTER_LIST); });
    });
    onMessage(m_festival_request_isreward_toc);
    onMessage<moxproto::m_festival_info_toc>(
        [](const moxproto::m_festival_info_toc& reply) { jieRiControllerModel().infoArrived.emit(reply); });
    onMessage<moxproto::m_festival_lottery_toc>(
        [](const moxproto::m_festival_lottery_toc& reply) { jieRiControllerModel().lotteryArrived.emit(reply); });
    onMessage<moxproto::m_festival_hongbao_toc>(
        [](const moxproto::m_festival_hongbao_toc& reply) { jieRiControllerModel().hongbaoArrived.emit(reply); });
    onMessage<moxproto::m_festival_log_toc>(
        [](const moxproto::m_festival_log_toc& reply) { jieRiControllerModel().logsArrived.emit(reply); });
    onMessage<moxproto::m_shop_jieri_shenmi_toc>([](const moxproto::m_shop_jieri_shenmi_toc& reply) {
        jieRiControllerModel().updateShenmiShopTime(reply.countdown());
    });
    // The tabs show a claim when the server next sends their state; a refusal shows its reason.
    onMessage<moxproto::m_festival_fetch_toc>([] {});
    onMessage(m_festival_turn_info_toc);
    onMessage(m_festival_turn_do_toc, Refusal::Handled);
    onMessage<moxproto::m_festival_turn_reward_toc>([] {});
}

void JieRiController::m_festival_turn_info_tos() {
    send::m_festival_turn_info_tos();
}

void JieRiController::m_festival_turn_do_tos(int num) {
    send::m_festival_turn_do_tos(num);
}

void JieRiController::m_festival_turn_reward_tos() {
    send::m_festival_turn_reward_tos();
}

void JieRiController::m_shop_jieri_shenmi_tos(int type) {
    send::m_shop_jieri_shenmi_tos(type);
}

void JieRiController::gameEnterHandler() {
    if (myRole().level() < FESTIVAL_LEVEL || !mayAskForFestivals()) return;
    after(ASK_AFTER_LOGIN, [] { send::m_festival_list_tos(); });
}

void JieRiController::roleLevelChangedHandler(int64_t oldLevel, int64_t newLevel) {
    const bool reached = newLevel == FESTIVAL_LEVEL || (oldLevel < FESTIVAL_LEVEL && newLevel > FESTIVAL_LEVEL);
    if (!reached || !mayAskForFestivals()) return;
    after(ASK_AFTER_LEVEL, [] { send::m_festival_list_tos(); });
}

/// The panel opens half a second after the New Year and hundred-server panels were asked to close, once however
/// often it is asked meanwhile.
bool JieRiController::openJieRiLater(const OpenCloseRequest& request) {
    closePanel(EventType::OPEN_CLOSE_NEWYEAR_ACTIVITY_VIEW);
    closePanel(EventType::OPEN_CLOSE_BAIFU_VIEW);
    // What the building will need is made ready in the spare time of the half second, as it is for a tap while an
    // opener is on screen: its atlas, the pictures of the tab that it opens and the texts of its first frame. The
    // claim flags after login and a chat link open it with no opener on screen.
    PanelsAhead::opensSoon(panel_, request);
    IdleWork::add(*this, [request] {
        JieRiView::prepareTextsAhead(request);
        return false;
    });
    after(OPEN_AFTER, [this, request] {
        if (!panel_.isOpen()) panel_.open(request);
    });
    return false;
}
