#include "gallery/Samples.h"
#include "devserver/domains/Buffs.h"
#include "devserver/domains/Maps.h"
#include "devserver/domains/Monsters.h"
#include "features/mainScreen/MainUIController.h"
#include "features/mainScreen/MainUIFrame.h"
#include "features/mainScreen/MainUIHooks.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/frame/MainUIFuncView.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/LockedTarget.h"
#include "game/scene/elements/MonsterElement.h"
#include "game/scene/elements/PlayerElement.h"
#include "game/util/Numbers.h"
#include "proto/broadcast.pb.h"
#include "proto/gift_level.pb.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/state/DataGlobal.h"
#include "ui/basics/Nodes.h"
#include "ui/notices/BroadcastMessage.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/windows/AlertView.h"

namespace gallery {
namespace {

constexpr int64_t BOSS_WITH_TIP = 10130009, FIELD_MAP = 100003, STRANGER_ID = 900002;

void letBarsFill(LocalWorld&) {
    LocalWorld::advance(1);
}

void addBuffs(LocalWorld& world) {
    for (const int64_t id : {1001, 1003, 1004}) world.domain<devserver::Buffs>().add(world.player(), id);
}

/// What the welfare hall and the VIP and recharge features would add to the head.
void addOffers(LocalWorld& world) {
    letBarsFill(world);
    mainUIHooks().dueRechargePack = [] { return RechargePack::First; };
    mainUIHooks().get7DayServerData = [] { return SevenDayRecord{.reward_status = {2, 2, 0}}; };
    ServiceContactHook::getInstance().getFrechangeInfo = [] { return ServiceContacts{"800820", "52013140"}; };
    mainUIHooks().rechargeChanged.emit();
    ServiceContactHook::getInstance().frechangeInfo.emit();
    dispatchEvent<EventType::FLESH_SYSTEM_NOTICE>();
    dispatchEvent<EventType::CREATE_UPGRADE_DRUG_ITEM>(true);
}

void lockBoss(LocalWorld& world) {
    auto& maps = world.domain<devserver::Maps>();
    auto& boss = world.domain<devserver::Monsters>().spawn(*maps.copyOf(world.player()), BOSS_WITH_TIP,
                                                           maps.cellOf(world.player()));
    const int64_t id = boss.monsterid();
    LocalWorld::settle();
    dispatchEvent<EventType::HIDE_MAINUI_ICON>({IconFold::FOLD});
    MonsterElement& monster = *ElementsManager::alreadyHaveMonster(id);
    monster.mdata.hp = monster.mdata.max_hp * 77 / 100;
    monster.updateOwner("霜原剑客");
    ElementsManager::lockTarget(monster);
    LocalWorld::advance(2.1);
}

void lockStranger(LocalWorld& world) {
    moxproto::m_map_slice_enter_toc arrival;
    auto& role = *arrival.mutable_contents()->add_roles() = world.domain<devserver::Maps>().describe(world.player());
    role.set_role_id(STRANGER_ID);
    role.set_role_name("云游仙子");
    role.set_sex(2);
    role.mutable_pos()->set_tx(role.pos().tx() + 2);
    world.push(arrival);
    dispatchEvent<EventType::HIDE_MAINUI_ICON>({IconFold::FOLD});
    ElementsManager::lockTarget(*ElementsManager::alreadyHavePlayer(STRANGER_ID));
}

/// The review server's switches come with the login, so its screen is the first one and hears the greeting.
void reenterAsReviewer(LocalWorld& world) {
    MainUIController::getMainUIView()->removeFromParent();
    dataGlobal().createRole_type = 1;
    dataGlobal().shenHeConfig = ShenHeConfig{.skillLayout = 1};
    dispatchEvent<EventType::GAME_ENTER>();
    world.push<moxproto::m_broadcast_show_off_toc>("template: 20");
}

/// The bottom bar is for a frame without the menu at its right edge, which no present frame is: both place a bar of
/// their own, and its row stands where their joystick and the chat box's lower buttons do. It is shown by itself, its
/// folded menu's arrow saying what the function of `key` offers.
std::function<void(LocalWorld&)> showBottomBar(std::string key) {
    return [key = std::move(key)](LocalWorld&) {
        ServiceContactHook::getInstance().getFrechangeInfo = [] { return ServiceContacts{"800820", "52013140"}; };
        MainUIController::getMainUIView()->setVisible(false);
        auto bar = Node::make<MainUIFuncView>();
        // At the scale at which a frame would draw it.
        ui::drawAtHudScale(*bar);
        LayerManager::uiLayer().addChild(std::move(bar), 20).updateArrowTips(true, key);
    };
}

/// Long enough to be seen in the picture, short enough to be gone once the tour closes it.
constexpr float TOAST_SECONDS = 2;

void showToast(LocalWorld&) {
    NotifyOnScreen::add("道具已放入背包", {.holdSeconds = TOAST_SECONDS});
}

void showTwoToasts(LocalWorld& world) {
    showToast(world);
    LocalWorld::advance(0.3);
    NotifyOnScreen::add("领取成功", {.holdSeconds = TOAST_SECONDS});
}

/// Every push that has an icon, in the main city, where the war field's flies in from the icon 称霸天下 and has
/// landed by the picture. The row of ten reaches from its home beside the joystick over the role, at 1280 and at
/// 960; `MainUIView.allIcons` shows five at every width.
void showEveryPush(LocalWorld&) {
    for (const int type :
         {PUSH_TYPE_MAIL, PUSH_TYPE_GODWAR_FIELD, PUSH_TYPE_SKY_REDPACKET, PUSH_TYPE_BAG_FULL, PUSH_TYPE_EXP_BEAD,
          PUSH_TYPE_TEAM_SUMMON, PUSH_TYPE_FAMILY_SUMMON, PUSH_TYPE_COMPOSE, PUSH_TYPE_GOD_OF_WAR, PUSH_TYPE_REBATE})
        MainUIModel::getInstance().addPush({.type = type, .callback = [] {}});
    LocalWorld::advance(3);
}

/// Every push, both banners and the level gift: at 1280 no place is left for a toast, which waits unseen; on the
/// wider and narrower screens it finds one.
void crowdAToastOut(LocalWorld& world) {
    for (const int type :
         {PUSH_TYPE_MAIL, PUSH_TYPE_EXP_BEAD, PUSH_TYPE_GODWAR_FIELD, PUSH_TYPE_SKY_REDPACKET, PUSH_TYPE_MEDICINE,
          PUSH_TYPE_TEAM_SUMMON, PUSH_TYPE_FAMILY_SUMMON, PUSH_TYPE_COMPOSE, PUSH_TYPE_REBATE})
        MainUIModel::getInstance().addPush({.type = type, .callback = [] {}});
    world.push<moxproto::m_gift_level_toc>("type: 2 sub_type: 1 level: 50");
    BroadcastMessage::addMsg("全服公告：世界首领已刷新", 2);
    BroadcastMessageVer::addMsg("恭喜玩家获得神装");
    LocalWorld::advance(0.3);
    showToast(world);
}

/// An alert and a short toast after it: at 1280 every icon leaves no place beside the alert as wide as the toast's
/// picture, and it stands there narrower; at 960 and 1600 it finds one of its whole width.
void toastBesideAnAlert(LocalWorld&) {
    ui::confirm("确定要前往活动地图吗？", [] {});
    LocalWorld::advance(0.1);
    NotifyOnScreen::add("命令已执行", {.holdSeconds = TOAST_SECONDS});
}

const Samples mainScreenSamples{
    // The count-down's strip has no colon: the dots stand in its gaps.
    {.name = "MainUIView", .prepare = addBuffs, .then = addOffers, .tolerated = {"mainui_time_dot.png"}},
    {.name = "MainUIView.beginner", .role = {.veteran = false}, .then = letBarsFill},
    {.name = "MainUIView.menu", .then = [](LocalWorld& world) { world.tap("menuArrow"); }},
    // The tracker's bobbing arrow, which says that more rows follow, stands on the last row.
    {.name = "MainUIView.pushes", .then = showEveryPush, .tolerated = {"picture trackerArrow"}},
    {.name = "MainUIView.toast", .then = showToast, .picturesToasts = true},
    {.name = "MainUIView.toasts", .then = showTwoToasts, .picturesToasts = true},
    {.name = "MainUIView.toastWaiting", .then = crowdAToastOut, .picturesToasts = true},
    {.name = "MainUIView.toastBesideAnAlert", .then = toastBesideAnAlert, .picturesToasts = true},
    {.name = "MainUIView1", .prepare = reenterAsReviewer, .then = letBarsFill},
    {.name = "MainUIFuncView", .prepare = showBottomBar("role")},
    // The ranking has a reward to claim: "可领取奖励" on the folded menu's arrow.
    {.name = "MainUIFuncView.rankingReward", .view = "MainUIFuncView", .prepare = showBottomBar("ranking")},
    {.name = "MainUIElementHeadView", .map = FIELD_MAP, .prepare = lockBoss},
    {.name = "MainUIElementHeadView.player",
     .prepare = lockStranger,
     .then = [](LocalWorld& world) { world.tap("headBg"); }},
    {.name = "SelectTargetLayer", .map = FIELD_MAP, .prepare = lockBoss},
    {.name = "BuffStateView", .prepare = addBuffs, .open = [](LocalWorld& world) { world.tap("buffBtn"); }},
    {.name = "PkModeChooser", .open = [](LocalWorld& world) { world.tap("pkModeBtn"); }},
};

}  // namespace
}  // namespace gallery
