/*
 * Builds the tower's side panel once and then keeps it current from two sources: values watched in
 * the shared CrossServerModel, and events such as a change of map. The panel stays open from floor
 * to floor, so whatever depends on the current floor is refreshed by changedMap and the watchers,
 * not by a new build. Server requests go out at the end of build, and their answers reach the rows
 * through the model. Arrival notices take a separate path, through showArrival, and become tips
 * and alerts.
 */
#include "features/crossServer/climbTower/CsClimbTowerInfoView.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "config/InstanceMaps.h"
#include "features/crossServer/CrossServerModel.h"
#include "features/crossServer/climbTower/CsClimbTowerView.h"
#include "features/instances/runtime/BossModel.h"
#include "game/role/RoleModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/elements/ElementHeadCharacterNode.h"
#include "game/scene/elements/MyPlayer.h"
#include "game/util/Names.h"
#include "proto/cross_climb.pb.h"
#include "proto/cross_climb.send.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Durations.h"
#include "tables/crossClimb.h"
#include "tables/crossClimbFirst.h"
#include "tables/crossClimbTop.h"
#include "ui/controls/LblBtnLineView.h"
#include "ui/windows/AlertView.h"

namespace {

// Keys into the model's climbInfo, equal to the `type` the server sends with a row. A type outside
// these four is shown nowhere on the panel.
enum InfoRow { BOSS_WAVE = 1, BOSS = 2, CHEST_WAVE = 3, CHEST = 4 };
// Floors whose arrival raises an alert naming the reward; the other floors get the tip alone.
constexpr int64_t REWARDED_FLOORS[] = {5, 10, 15, 20};
// Last place at the top whose items the greeting names.
constexpr int64_t TOP_REWARDS = 10;

CrossServerModel& csClimbTowerInfoViewModel() {
    return CrossServerModel::getInstance();
}

/// The first item of the floor's reward, and its count.
std::optional<config::Item> getItemNameAndNum(int64_t floor) {
    // Nothing comes back for a floor without a row or with an empty reward, and showArrival then
    // raises no alert for it.
    const auto row = gameconfig::crossClimbFirst().find(floor);
    if (!row || row->reward().empty()) return std::nullopt;
    return row->reward().front();
}

/// The items of a place at the top, "name×count" joined by "、".
std::string getTopItemStr(const gameconfig::crossClimbTopRow& row) {
    std::vector<std::string> items;
    for (const config::Item& item : row.reward())
        items.push_back(GameUtil::getItemName(item.typeid_) + "×" + std::to_string(item.num));
    return text::join(items, "、");
}

/// The floors may name the role otherwise; off the tower it bears its own name again.
void restoreOwnName() {
    const MyPlayer* me = ElementsManager::justGetMyPlayer();
    if (me && me->headCharacterNode && me->headCharacterNode->nameLabel)
        me->headCharacterNode->nameLabel->setString(myRole().role_name());
}

// One default button confirms; with withCancel a second stands before it, which serves as the
// cancel button.
void notify(const Markup& text, std::string tag, bool withCancel = false) {
    std::vector<AlertButton> buttons;
    if (withCancel) buttons.push_back({});
    buttons.push_back({});
    ui::createAlertView({.desc = text, .btns = std::move(buttons), .alertTag = std::move(tag), .needCheckBox = false});
}

}  // namespace

void CsClimbTowerInfoView::build() {
    dataGlobal().is_cross_server = true;
    BossModel::getInstance().setCurBossStyle(BossStyle::crossServer);
    // The index is what asks for the route panel: the same event without one asks to enter the
    // first floor instead.
    place("route", Node::make<LblBtnLineView>(LblBtnLineOptions{.text = "正确路线", .onClick = [] {
                                                                    openPanel(EventType::OPEN_CLOSE_CS_CLIMB_TOWER_VIEW,
                                                                              {.index = CsClimbTowerView::ROUTE_INDEX});
                                                                }}));
    // Created with no time to run and stopped at once, so the fixed text below stays until the
    // model holds a refresh time.
    auto& pig = place("pig", CountDownLabel::lasting(0, {.prefix = "幸运宠:", .timeColor = ui::color::red}));
    pig.stop();
    pig.setString("40:30:20", 2);
    watch(csClimbTowerInfoViewModel().luckPigTime, &CsClimbTowerInfoView::updateLuckPigRefresTime);
    // The tower's hour, told on the arrival or after it: the time of a map before is forgotten on entering.
    const auto showTime = [this](int64_t end) {
        place("time", CountDownLabel::until(end, {.prefix = "剩余时间:", .endedText = "已结束"}));
    };
    // The bare caption stands while no time is known, so a tower that has told none does not read
    // as ended.
    setText("time", "剩余时间:");
    if (const auto spare = BossModel::getInstance().getSpareTime()) showTime(*spare);
    // showTime is a local of build, so the listener holds a copy; a reference would dangle once
    // build returns.
    listen<EventType::UPDATE_SPARE_TIME>([showTime](const SpareTime& time) { showTime(time.countdown); });

    const auto tower = gameconfig::crossClimb().find(1);
    // The total follows a wave only when the server has sent that row and the table has its own:
    // wave "2" of 4 gives "波数:2/4", and before that the caption stands alone.
    watch(csClimbTowerInfoViewModel().climbInfo, [this, tower](const std::map<int32_t, std::string>& rows) {
        const auto value = [&rows](int32_t type) { return valueOr(rows, type, std::string()); };
        setText("chest", "蟠龙宝箱:" + value(CHEST));
        setText("chestWave", "波数:" + value(CHEST_WAVE) +
                                 (rows.contains(CHEST_WAVE) && tower ? "/" + std::to_string(tower->box_round()) : ""));
        setText("boss", "神塔BOSS:" + value(BOSS));
        setText("bossWave", "波数:" + value(BOSS_WAVE) +
                                (rows.contains(BOSS_WAVE) && tower ? "/" + std::to_string(tower->boss_round()) : ""));
    });

    // Must come before the watchers below: an exit kept from an earlier visit would pass for this
    // floor's, and no request for the right one would be sent.
    csClimbTowerInfoViewModel().clearMapClimbPoint();
    watch(csClimbTowerInfoViewModel().mapClimbPoint, &CsClimbTowerInfoView::showExit);
    // A change of the route is also a chance to ask again for this floor's exit, as long as it is
    // still unknown.
    watch(csClimbTowerInfoViewModel().climbPoint, [this] {
        showExit();
        if (!csClimbTowerInfoViewModel().getMapClimbPoint().known) send::m_cross_climb_way_tos();
    });
    csClimbTowerInfoViewModel().climbNotify.connect(*this, [this](const auto& notice) { showArrival(notice); });
    listen<EventType::CHANGED_MAP>(&CsClimbTowerInfoView::changedMap);
    // Only remembered here; the tip waits for the next change of map, when the floor the role
    // lands on is known.
    listen<EventType::OPEN_CLOSE_BOSS_REBORN_VIEW>(
        [this] { revived_ = CrossServerModel::currentMap() != CROSS_TOWER_TOP_MAP_ID; });
    // The wave and chest values live in the model and would otherwise outlast the panel.
    addExitListener([] {
        csClimbTowerInfoViewModel().clearClimbInfo();
        restoreOwnName();
    });
    send::m_cross_climb_points_tos();
    send::m_cross_climb_pig_tos();
    send::m_cross_climb_info_tos();
}

void CsClimbTowerInfoView::updateLuckPigRefresTime(int64_t time) {
    // Zero means no refresh time has been told, so the label keeps its initial text.
    if (time != 0) get<CountDownLabel>("pig").startUntil(time);
}

void CsClimbTowerInfoView::showExit() {
    setText("exit", "本层入口:" + csClimbTowerInfoViewModel().getMapClimbPoint().text);
}

void CsClimbTowerInfoView::changedMap() {
    showExit();
    if (!csClimbTowerInfoViewModel().getMapClimbPoint().known) send::m_cross_climb_way_tos();
    // The exchange clears the mark as it reads it, so one revival gives one tip: after a revival
    // on 60817, arriving on 60816 names that floor, and the next move is silent.
    if (std::exchange(revived_, false))
        ui::showTip(HtmlUtil::format("安全复活，退回到{}", GameUtil::getMapName(CrossServerModel::currentMap())));
}

void CsClimbTowerInfoView::showArrival(const moxproto::m_cross_climb_notify_toc& notice) {
    // An nth of 0 still counts as present: the first floor's notice carries it and is greeted,
    // while a notice lacking the field is dropped.
    if (!notice.has_nth()) return;
    if (CrossServerModel::currentMap() == CROSS_TOWER_FIRST_MAP_ID)
        notify("神塔20层宝藏无数，勇士，赶紧去登塔吧！", "climbsurbtn1", true);
    ui::showTip(
        HtmlUtil::format("恭喜您成功进入{}，获得神塔参与礼包", GameUtil::getMapName(CrossServerModel::currentMap())));
    // notice.floor() is the floor's number, 1 to 20, whereas currentMap() is a map id, so the two
    // are never compared directly.
    if (contains(REWARDED_FLOORS, notice.floor())) {
        if (const auto reward = getItemNameAndNum(notice.floor()))
            notify(HtmlUtil::format("恭喜您成功进入神塔{}层,获得奖励:{}x{}", notice.floor(),
                                    GameUtil::getItemName(reward->typeid_), reward->num),
                   "climbsurbtn2");
    }
    if (CrossServerModel::currentMap() != CROSS_TOWER_TOP_MAP_ID) return;
    // Place 3 looks up row 3 and lists its items; places 0 and 11 fall outside the range and get
    // the plain greeting, as does a place without a row.
    const auto top = notice.nth() >= 1 && notice.nth() <= TOP_REWARDS ? gameconfig::crossClimbTop().find(notice.nth())
                                                                      : std::nullopt;
    notify(top ? HtmlUtil::format("恭喜你是第{}个到达顶层，奖励{}！赶快去探寻宝藏吧", notice.nth(), getTopItemStr(*top))
               : Markup("恭喜你达到了顶层，赶紧去探寻宝藏吧。"),
           "surbtn");
}
