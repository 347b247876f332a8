#include "features/mainScreen/icons/ActivityIcons.h"

#include "features/instances/runtime/BossModel.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/icons/IconEvents.h"
#include "features/mainScreen/icons/IconHooks.h"
#include "gallery/Samples.h"
#include "game/battle/BattleModule.h"
#include "proto/broadcast.pb.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "ui/notices/BroadcastMessage.h"

namespace gallery {
namespace {

constexpr int64_t QUIZ = 37, AN_INSTANCE = 640001;

/// Every switch on, with the dots, count-downs and pushes that the features would bring.
void switchEverythingOn(LocalWorld& world) {
    const int64_t end = gameGlobal().serverTime + 30000;
    for (const char* key : {"activity", "baozang", "yueka", "caishen", "rewardsquare", "fashion_mission", "cloud"})
        ActivityIcons::add(key, {.redDot = [] { return true; }});
    // The recharge competitions' count-downs among them, on the first and the third floor, over the icons below.
    for (const char* key : {"kaifuhuodong", "qingdianhuodong", "competition", "xianshiqianggou", "shenhuataozhuang",
                            "godofwarbiping", "guzhoubiping"})
        ActivityIcons::add(key, {.endTime = [end] { return end; }});
    for (const int type : {PUSH_TYPE_MAIL, PUSH_TYPE_EXP_BEAD, PUSH_TYPE_COMPOSE, PUSH_TYPE_BAG_FULL})
        MainUIModel::getInstance().addPush({type, [] {}});

    moxproto::m_icon_list_toc list;
    for (int64_t id = 1; id <= ActIconConstant::CDKEY; ++id) list.add_icon_list(id);
    world.push(list);
    world.settle();
}

/// A monthly card that ends in two days, which the icon reminds of.
void endMonthCardSoon(LocalWorld& world) {
    dataGlobal().month_vip = true;
    iconHooks().getYueKaTime = [] { return gameGlobal().serverTime + 2 * 86400; };
    switchEverythingOn(world);
}

/// Everything at once that may stand between the parts: both banners, a horn and the auto-fight line.
void crowdTheScreen(LocalWorld& world) {
    BroadcastMessage::addMsg("【系】恭喜[听雪楼主]击败了烬火深渊的首领，获得霜华剑！");
    world.push<moxproto::m_broadcast_laba_toc>(
        "content: '霜原第一大帮收人，活跃的来！' role_info { rolename: '青鸾' }");
    LocalWorld::advance(3);
    BroadcastMessageVer::addMsg("世界首领已在落霞原现身");
    BattleModule::showAutoWayTip(true);
}

const Samples iconsSamples{
    {.name = "MainUIView.allIcons", .prepare = switchEverythingOn},
    {.name = "MainUIView.crowded", .prepare = switchEverythingOn, .then = crowdTheScreen},
    // The month card's reminder, the hand on its icon, lays its bubble over the icons of the row beside it.
    {.name = "MainUIView.monthCard", .prepare = endMonthCardSoon, .tolerated = {"text guideTip", "picture guideTip"}},
    {.name = "MainUIView.foldedIcons", .then = [](LocalWorld& world) { world.tap("foldArrow"); }},
    {.name = "MainUIView.iconGuide",
     .then =
         [](LocalWorld&) {
             dispatchEvent<EventType::SHOW_MAINUI_ACTIVITY_GUIDE>({.key = "activity", .isNeedBg = true});
         }},
    // The guide that leads to the map points at the mini-map in the city.
    {.name = "MainUIView.mapGuide", .then = [](LocalWorld&) { MainUIModel::getInstance().guideOpenMapPanel.emit(); }},
    {.name = "MainUIView.activityNotice",
     .prepare =
         [](LocalWorld&) {
             BossModel::getInstance().addActNoticeShowId(QUIZ);
             dispatchEvent<EventType::MAINUI_ACTNOTICE_CHANGE>();
         },
     // Its bubble's words lie over the seven-day button beside it, clear of the button's caption, as its Head test
     // holds: the bubble has no room on the head beside the button.
     .tolerated = {"picture back \"#common/guidetalkleft.png\"", "text words \"活动已开启\""}},
    {.name = "MainUIView.leaveGuide",
     .map = AN_INSTANCE,
     .then = [](LocalWorld&) { dispatchEvent<EventType::SHOW_GUIDE_TIP_LEAVE>(); }},
    {.name = "FloatingWindow.moreIcons",
     .prepare = switchEverythingOn,
     .open = [](LocalWorld& world) { world.tap("more4"); }},
};

}  // namespace
}  // namespace gallery
