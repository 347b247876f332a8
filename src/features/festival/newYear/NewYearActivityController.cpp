/*
 * Connects the New Year messages and events to the event's panel, its main-screen icon and the
 * beast fight's display. Time windows go to the model, which the icon's gate reads; most other
 * replies go straight to a view if it is open and are dropped if not. The fight's info message
 * opens the damage view and starts the badge, and leaving the beast's map or the end of the event
 * takes both down. The prompt to travel to the beast may be held back in promptPending_ until a
 * map change. Panel requests pass through openLater, which puts the opening off.
 */
#include "features/festival/newYear/NewYearActivityController.h"

#include "config/InstanceMaps.h"
#include "features/festival/cheer/ServerCells.h"
#include "features/festival/newYear/MonsterDamageRankingView.h"
#include "features/festival/newYear/NewYearActivityModel.h"
#include "features/festival/newYear/NewYearActivityView.h"
#include "features/festival/newYear/NewYearEvents.h"
#include "features/festival/newYear/UseXuYuanItemView.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "game/scene/SceneModule.h"
#include "proto/yuan_dan.pb.h"
#include "proto/yuan_dan.send.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/state/GameGlobal.h"
#include "tables/mapClientVO.h"
#include "ui/controls/Buttons.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/text/Labels.h"
#include "ui/windows/AlertView.h"
#include "ui/windows/PanelsAhead.h"

FEATURE_ENTRY(NewYearActivityController)

namespace {

constexpr const char* NEW_YEAR_ACTIVITY_CONTROLLER_ICON_KEY = "yuandanhuodong";
constexpr int64_t BEAST_MAP = NEW_YEAR_BEAST_MAP_ID;
/// Instance and boss maps, on which the beast's prompt waits for the next map.
constexpr int64_t INSTANCE_MAP_INDEX = 1, BOSS_MAP_INDEX = 99;
constexpr double OPEN_DELAY = 0.5;
// The states of the beast's event message that are acted on; other values are ignored.
enum BeastEvent { APPEARED = 1, ENDED = 2 };

NewYearActivityModel& newYearActivityControllerModel() {
    return NewYearActivityModel::getInstance();
}

}  // namespace

void NewYearActivityController::init() {
    listen<EventType::CHANGED_MAP>(&NewYearActivityController::mapChangeHandler);
    // Its event opens it through its slot, so that the openers that offer it have its atlas decoded ahead.
    panel_.opensOn(EventType::OPEN_CLOSE_NEWYEAR_ACTIVITY_VIEW,
                   {.atlases = {"allPlist/newyear.plist"},
                    .textsAhead = NewYearActivityView::textsAhead,
                    .gate = [this](const OpenCloseRequest& request) { return openLater(request); }});
    wishDialog_.opensOn(EventType::OPEN_CLOSE_USE_XUYUAN_ITEM_VIEW);
    damageView_.opensOn(EventType::OPEN_CLOSE_USE_MONSTER_DAMAGE_VIEW,
                        {.atlases = {"allPlist/newyear.plist"},
                         // On the main screen, as the maps' other side panels: above the panels it would cover
                         // their buttons.
                         .layer = LayerManager::uiLayer,
                         .screenAnchor = anchor::LEFT,
                         // The badge and the side button belong to the fight's view and go with it. The quest
                         // tracker, which made way for the view, comes back if the map (changed maybe just now)
                         // wants it, as the main screen has decided by the next frame.
                         .onClosed = [this] {
                             ui::removeSelf(sideButton_);
                             removeBadge();
                             after(0, [] {
                                 auto& screen = MainUIModel::getInstance();
                                 if (screen.isMissonViewVisible()) screen.setMisPanelVisible(true);
                             });
                         }});
    listen<EventType::NEWYEAR_MONSTER_INFO_VISIBLE>(&NewYearActivityController::damageViewVisiableHandler);

    // The model must take the new windows before the refresh, because the icon's gate reads the
    // flag that the update sets.
    onMessage<moxproto::m_yuan_dan_open_time_toc>([](const auto& reply) {
        newYearActivityControllerModel().updateNewYearActivityTime(reply);
        ActivityIcons::refresh({NEW_YEAR_ACTIVITY_CONTROLLER_ICON_KEY});
    });
    onMessage<moxproto::m_yuan_dan_xu_yuan_info_toc>([this](const auto& reply) {
        if (auto* view = panel_.get()) view->updateNewYearWishContent(reply.num(), reply.total_num());
    });
    onMessage<moxproto::m_yuan_dan_xu_yuan_toc>(
        [](const auto& reply) {
            // A successful wish changes nothing here by itself. It asks for the wish information
            // again, so the count on the page is the server's own.
            if (!festival::showCodeReason(reply.err_code()) && reply.err_code() == 0)
                send::m_yuan_dan_xu_yuan_info_tos();
        },
        Refusal::Handled);
    onMessage<moxproto::m_yuan_dan_pay_rank_toc>([this](const auto& reply) {
        if (auto* view = panel_.get()) view->updateNewYearRechargeRankContent(reply);
    });
    onMessage<moxproto::m_yuan_dan_denglu_info_toc>([this](const auto& reply) {
        if (auto* view = panel_.get()) view->updateNewYearLoginRewardContent(reply.state());
    });
    onMessage<moxproto::m_yuan_dan_denglu_fetch_toc>(
        [](const auto& reply) {
            // As with a wish, success asks for the login state anew, and that reply updates the
            // page.
            if (!festival::showCodeReason(reply.err_code()) && reply.err_code() == 0)
                send::m_yuan_dan_denglu_info_tos();
        },
        Refusal::Handled);
    onMessage<moxproto::m_yuan_dan_fb_event_toc>([this](const auto& news) {
        if (news.state() == APPEARED) promptBeast();
        if (news.state() == ENDED) endBeastEvent();
    });
    onMessage<moxproto::m_yuan_dan_fb_info_toc>([this](const auto& info) {
        const int64_t now = gameGlobal().serverTime;
        // Both bounds are strict. With a start 10 seconds ago and an end 425 seconds ahead the
        // badge starts at "07:05"; outside the window the view below still opens, but no badge is
        // started.
        if (info.start_time() < now && now < info.end_time()) showActCountDownInfo(info.end_time());
        // The view has to be opened before it is fetched: on the first info message there is none
        // yet, and the offers would be lost.
        openPanel(EventType::OPEN_CLOSE_USE_MONSTER_DAMAGE_VIEW);
        if (auto* view = damageView_.get()) view->updateFbInfo(info);
    });
    onMessage<moxproto::m_yuan_dan_fb_rank_toc>([this](const auto& ranking) {
        if (auto* view = damageView_.get()) view->updateRankingView(ranking);
    });
    onMessage<moxproto::m_yuan_dan_fb_buff_buy_toc>(
        [this](const auto& reply) {
            // Only a code of 0 goes on to the view. The reply's list then replaces the owned buffs
            // as a whole, which also moves the buy button on to the next offer.
            if (festival::showCodeReason(reply.err_code()) || reply.err_code() != 0) return;
            if (auto* view = damageView_.get())
                view->updateBuffList({reply.buff_list().begin(), reply.buff_list().end()});
        },
        Refusal::Handled);

    // The event is offered by its main-screen icon while one of its sub-activities runs.
    ActivityIcons::add(NEW_YEAR_ACTIVITY_CONTROLLER_ICON_KEY,
                       {.gate = [] { return newYearActivityControllerModel().isNewYearActivityOpened(); }});
}

NewYearActivityView* NewYearActivityController::panel() const {
    return panel_.get();
}

bool NewYearActivityController::openLater(const OpenCloseRequest& request) {
    // The festival's and the hundred-server panels do not stand beside this one.
    closePanel(EventType::OPEN_CLOSE_JIERI_VIEW);
    closePanel(EventType::OPEN_CLOSE_BAIFU_VIEW);
    // What the building will need is decoded in the spare time of the wait, as for a tap while an opener is on screen:
    // a chat link or a message opens it with no opener on screen.
    PanelsAhead::opensSoon(panel_, request);
    // The request is copied, since the reference does not outlive this call. The check at the end
    // of the wait keeps two quick requests from opening the panel twice.
    opening_.lasting(OPEN_DELAY, {.onEnd = [this, request] {
                         if (!panel_.isOpen()) panel_.open(request);
                     }});
    // False tells the slot not to open the panel now; the deadline above does it.
    return false;
}

void NewYearActivityController::mapChangeHandler() {
    // The button and the badge are removed here as well as in the view's onClosed, so they go even
    // if the view was not open.
    if (gameGlobal().map.mapId != BEAST_MAP) {
        damageView_.close();
        ui::removeSelf(sideButton_);
        countdownEnd_ = 0;
        removeBadge();
    }
    // promptBeast sets the flag again if the new map is also an instance or boss map, so the
    // question moves on from map to map until it can be asked.
    if (promptPending_) promptBeast();
}

void NewYearActivityController::damageViewVisiableHandler(bool visible) {
    auto* view = damageView_.get();
    if (!view) return;
    if (!visible) {
        // The side button appears once the slide has ended. If the view is called back before
        // that, slideIn stops the slide and this callback with it, so no button is left beside a
        // visible view.
        view->slideOut([this] {
            if (sideButton_) return;
            auto button = ui::newBlue3Button("副\n本\n信\n息",
                                             [] { dispatchEvent<EventType::NEWYEAR_MONSTER_INFO_VISIBLE>(true); });
            button->setName("sideButton");
            // It is a child of the layer, not of the view, which would carry it off the screen.
            sideButton_ = ui::addChild(LayerManager::uiLayer(), std::move(button), {30, 360});
        });
        return;
    }
    ui::removeSelf(sideButton_);
    view->slideIn();
}

void NewYearActivityController::showActCountDownInfo(int64_t endTime) {
    countdownEnd_ = endTime;
    if (endTime <= gameGlobal().serverTime) {
        removeBadge();
        return;
    }
    // A running count-down already has its badge: it just gets the new end, where building again
    // would put a second badge on the screen.
    if (countdown_.running()) {
        countdown_.until(endTime, {.onSecond =
                                       [this](int64_t left) {
                                           if (badgeLabel_)
                                               badgeLabel_->setString(MonsterDamageRankingView::minutes(left));
                                       },
                                   .onEnd = [this] { removeBadge(); }});
        return;
    }
    auto badge = ui::newNode({150, 50});
    badge->setName("newYearBadge");
    auto label = ui::newLabel("00:00", 27, ui::color::yellow);
    // The label lives inside the badge and goes with it, which is why the tick checks the handle
    // before writing.
    badgeLabel_ = ui::addChild(*badge, std::move(label), {75, 25});
    Node& layer = LayerManager::uiLayer();
    // The wished place is measured from the layer's top right corner: on a layer of 1280 by 720 it
    // is (1040, 570).
    Node& placed = ui::addChild(layer, std::move(badge),
                                {layer.getContentSize().width - 240, layer.getContentSize().height - 150});
    badge_ = placed;
    // Near the top right corner, where the main screen's icons stand: it takes the nearest room clear of them.
    ScreenRoom::getInstance().hold(placed, {.wish = ScreenRoom::whereItIs(placed), .rank = RoomRank::Strip});
    countdown_.until(endTime, {.onSecond =
                                   [this](int64_t left) {
                                       if (badgeLabel_) badgeLabel_->setString(MonsterDamageRankingView::minutes(left));
                                   },
                               .onEnd = [this] { removeBadge(); }});
}

void NewYearActivityController::removeBadge() {
    // Stopping comes with the removal, so that the next showActCountDownInfo builds a new badge
    // and does not take the running branch with none on screen.
    countdown_.stop();
    ui::removeSelf(badge_);
}

void NewYearActivityController::promptBeast() {
    const auto here = gameconfig::mapClientVO().find(gameGlobal().map.mapId);
    // A map without a table row does not count as an instance or boss map, so the question is
    // asked at once there.
    if (here && (here->index() == INSTANCE_MAP_INDEX || here->index() == BOSS_MAP_INDEX)) {
        // A flag, not a count: several appearances during one instance lead to a single question
        // afterwards.
        promptPending_ = true;
        return;
    }
    // Cleared before asking, or the next map change would ask again.
    promptPending_ = false;
    ui::createAlertView({.desc = "元旦凶兽已刷新，是否马上传送过去？？？",
                         .btns = {{"取消"},
                                  {"确定",
                                   [] {
                                       // The arrival point comes from the beast map's table row;
                                       // without a row the button does not start a map change.
                                       const auto beastMap = gameconfig::mapClientVO().find(BEAST_MAP);
                                       if (beastMap)
                                           SceneModule::startChangeMap(BEAST_MAP, beastMap->liveMapX(),
                                                                       beastMap->liveMapY());
                                   }}},
                         .alertTag = "NewYearMonster",
                         .needCheckBox = false});
}

void NewYearActivityController::endBeastEvent() {
    damageView_.close();
    ui::removeSelf(sideButton_);
    countdownEnd_ = 0;
    removeBadge();
    // A prompt still waiting is dropped too, or a role leaving an instance later would be offered
    // a beast whose event is over.
    promptPending_ = false;
    ui::createAlertView({.desc = "元旦凶兽活动已结束，奖励通过邮件发放！", .btns = {{"确 定"}}});
}
