#include "features/festival/cheer/HolidayCheerController.h"
#include "features/festival/cheer/ServerCells.h"

#include <algorithm>

#include "config/derived/Festivals.h"
#include "features/festival/cheer/HolidayCheerModel.h"
#include "features/festival/cheer/HolidayCheerPanel.h"
#include "features/festival/cheer/HuntNianShouFbView.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/mainScreen/icons/IconGate.h"
#include "game/scene/MapPanels.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/elements/SceneElement.h"
#include "proto/jieri2.pb.h"
#include "proto/jieri2.send.h"
#include "runtime/state/GameGlobal.h"
#include "ui/notices/Tips.h"
#include "ui/windows/AlertView.h"

FEATURE_ENTRY(HolidayCheerController)

namespace {

constexpr const char* HOLIDAY_CHEER_CONTROLLER_ICON_KEY = "jieri2_activity";
/// Below the top of the screen, where the instance panel stands.
constexpr float INSTANCE_PANEL_BELOW_TOP = 220;

HolidayCheerModel& holidayCheerControllerModel() {
    return HolidayCheerModel::getInstance();
}

/// Only a request from the event's icon or its jump opens the panel, and only while the icon is on.
bool mayOpen(const OpenCloseRequest& request) {
    const int64_t icon = request.iconid.value_or(0);
    return icon > 0 && isIconOnOrTip(icon);
}

bool isHuntMap(int64_t mapId) {
    return gameconfig::jieri2_shoulienianshouMaps().contains(mapId);
}

/// A Nian beast that roams a field map and leads into the hunt: a monster of a wave of the hunt's table.
bool isHuntedBeast(const SceneElement& element) {
    if (element.eletype != ElementsManager::TYPE_MONSTER) return false;
    const int64_t mapId = gameGlobal().map.mapId;
    return std::ranges::any_of(gameconfig::jieri2_shoulienianshou(), [&](const auto& wave) {
        return wave.monster_type_id() > 0 && wave.monster_type_id() == element.getData().typeid_ &&
               wave.map_id() == mapId && wave.copy_map_id() > 0;
    });
}

void refreshIcon() {
    ActivityIcons::refresh({HOLIDAY_CHEER_CONTROLLER_ICON_KEY});
}

/// A refusal shows the error table's text; the changed state comes with the sub-activity's next info.
template <class Reply>
void showRefusal(const Reply& reply) {
    festival::showCodeReason(reply.err_code());
}

void m_jieri2_nianshou_fb_enter_toc(const moxproto::m_jieri2_nianshou_fb_enter_toc& reply) {
    if (festival::showCodeReason(reply.err_code())) return;
    holidayCheerControllerModel().setHuntNianShouFbInfo(reply);
}

}  // namespace

void HolidayCheerController::init() {
    panel_.opensOn(EventType::OPEN_CLOSE_HOLIDAYCHEER_PANEL,
                   {.atlases = {"allPlist/holidaycheer.plist"},
                    // An exchange that cannot be paid, a day's gift received or not yet to be had stand grey.
                    .shownGrey = {"#fireworkscelebration/btn.png", "#logingift/btn.png", "#logingift/kuang.png",
                                  "#logingift/1.png", "#logingift/2.png", "#logingift/3.png", "#logingift/4.png"},
                    .picturesAhead = &HolidayCheerPanel::firstPagePictures,
                    .gate = mayOpen});

    onMessage<moxproto::m_jieri2_all_info_act_toc>(
        [](const auto& reply) { holidayCheerControllerModel().setActiveTags(reply); });
    onMessage<moxproto::m_jieri2_info_toc>(
        [](const auto& reply) { holidayCheerControllerModel().setDoubleGoldInfo(reply); });
    onMessage(showRefusal<moxproto::m_jieri2_receive_toc>, Refusal::Handled);
    onMessage<moxproto::m_jieri2_denglu_info_toc>(
        [](const auto& reply) { holidayCheerControllerModel().setLoginGiftInfo(reply); });
    onMessage(showRefusal<moxproto::m_jieri2_denglu_receive_toc>, Refusal::Handled);
    onMessage<moxproto::m_jieri2_treasure_info_toc>(
        [](const auto& reply) { holidayCheerControllerModel().setRareTreasuresInfo(reply); });
    onMessage<moxproto::m_jieri2_daily_gift_info_toc>(
        [](const auto& reply) { holidayCheerControllerModel().setDailyPurchaseInfo(reply); });
    onMessage(showRefusal<moxproto::m_jieri2_daily_gift_buy_toc>, Refusal::Handled);
    onMessage(showRefusal<moxproto::m_jieri2_daily_gift_receive_toc>, Refusal::Handled);
    onMessage<moxproto::m_jieri2_danbi_info_toc>(
        [](const auto& reply) { holidayCheerControllerModel().setSingleRefillInfo(reply); });
    onMessage(showRefusal<moxproto::m_jieri2_danbi_receive_toc>, Refusal::Handled);
    onMessage<moxproto::m_jieri2_zhihuan_info_toc>(
        [](const auto& reply) { holidayCheerControllerModel().setValueReplacementInfo(reply); });
    onMessage(showRefusal<moxproto::m_jieri2_zhihuan_exchange_toc>, Refusal::Handled);
    onMessage<moxproto::m_jieri2_yanhua_info_toc>(
        [](const auto& reply) { holidayCheerControllerModel().setFireworksCelebrationInfo(reply); });
    onMessage(showRefusal<moxproto::m_jieri2_yanhua_exchange_toc>, Refusal::Handled);
    onMessage<moxproto::m_jieri2_nianshou_info_toc>(
        [](const auto& reply) { holidayCheerControllerModel().setHuntNianShouInfo(reply); });
    onMessage(::m_jieri2_nianshou_fb_enter_toc, Refusal::Handled);
    onMessage(&HolidayCheerController::m_jieri2_nianshou_fb_finish_toc);

    listen<EventType::OPEN_CLOSE_NIAN_SHOU_ALERT>(&HolidayCheerController::openNianShouAlert);
    // The beast is chosen on the map: a tap on it asks whether to hunt it, and the role leaves it be meanwhile, or it
    // would walk up and strike it dead on the field before the answer.
    sceneHooks().asksBeforeFighting.push_back(isHuntedBeast);
    sceneHooks().elementPicked.connect(*this, [](SceneElement& element) {
        if (isHuntedBeast(element)) openPanel(EventType::OPEN_CLOSE_NIAN_SHOU_ALERT, {.id = element.id});
    });

    instancePanel_.define(FbBaseView::rules(INSTANCE_PANEL_BELOW_TOP));
    MapPanels::add(instancePanel_, isHuntMap, MapPanelCue::Arrival);

    ActivityIcons::add(HOLIDAY_CHEER_CONTROLLER_ICON_KEY,
                       {.redDot = [] { return holidayCheerControllerModel().isNotice(); }});
    holidayCheerControllerModel().HolidayCheerInfo_update.connect(*this, refreshIcon);
}

void HolidayCheerController::openNianShouAlert(const OpenCloseRequest& request) {
    const auto kills = holidayCheerControllerModel().getTodayKillTimes();
    if (!kills) return;
    if (kills->today_kill_times >= kills->kill_times_limit) {
        ui::showTip("您今天的怪物击杀数量已达上限，无法进入副本");
        return;
    }
    ui::confirm("是否立即进入副本狩猎年兽？",
                [monsterId = request.id.value_or(0)] { send::m_jieri2_nianshou_fb_enter_tos(monsterId); });
}

void HolidayCheerController::m_jieri2_nianshou_fb_finish_toc(const moxproto::m_jieri2_nianshou_fb_finish_toc& reply) {
    if (HuntNianShouFbView* view = instancePanel_.get()) view->finishCountdown(reply.secs());
}
