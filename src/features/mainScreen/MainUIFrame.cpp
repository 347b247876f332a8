#include "features/mainScreen/MainUIFrame.h"

#include <utility>

#include "config/WorldConstants.h"
#include "engine/Stage.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/frame/ExpBar.h"
#include "features/mainScreen/head/MainUIHeadLayer.h"
#include "features/mainScreen/target/MainUIElementHeadView.h"
#include "game/role/RoleEvents.h"
#include "game/scene/MapRules.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/SceneModule.h"
#include "platform/bridges/Bridges.h"
#include "runtime/screen/VisibleRect.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Dates.h"
#include "ui/basics/Atlases.h"
#include "ui/controls/UIButton.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/notices/BroadcastMessage.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/windows/BackKey.h"

namespace {

constexpr float TRACKER_CLEARANCE = 50;
/// The horn line stands on the chat box.
constexpr float HORN_LINE_HEIGHT = 40;
/// Parts that are boxes to read or touch as a whole; of the others only the buttons count. The activity area's rows
/// reach beyond its box.
constexpr const char* WHOLE_PARTS[] = {"head", "chatBox", "skillBar", "joystick", "contact"};
/// Parts that hold room of their own: the pushes float, the left icons step aside for a side panel of the map, and
/// the tracker is one of those side panels.
constexpr const char* HELD_PARTS[] = {"pushStrip", "leftButtons", "questTracker"};
/// After the longest slide of a part, when a state changes.

/// The server's time as the device's zone reads it.
std::string clockText() {
    const DateRecord now = DateUtil::getDate(gameGlobal().serverTime);
    return fmt::format("{:02}:{:02}", now.hour, now.min);
}

/// The minute of the server's day, whose change at midnight is a new server day.
int64_t serverMinute() {
    return (SECONDS_PER_DAY - GameUtil::getTodayLeftTime()) / 60;
}

}  // namespace

ScreenButton::ScreenButton(Node* node)
    : button(node), position(node ? node->convertToWorldSpace(node->getCenter()) : Vec2()) {}

MainUIFrame::MainUIFrame(MainUIOptions options) : options_(options), ui_state_(options.state) {
    ui::usePlist(*this, "mainui");
}

void MainUIFrame::build() {
    fitScreen();
    const auto& parts = mainUIParts();
    place("head", Node::make<MainUIHeadLayer>());
    activityView_ = placePart("activityArea", parts.activityArea);
    chatView_ = placePart("chatBox", parts.chatBox);
    missionView_ = placePart("questTracker", parts.questTracker);
    // It stands at the left edge as the side panels of a map do, and holds its room as they do.
    if (missionView_) ScreenRoom::getInstance().hold(*missionView_, {.rank = RoomRank::Side, .keepsItsPlace = true});
    addOwnParts();
    addBottomLine();
    listenToTheWorld();

    MainUIModel::getInstance().setMissonViewVisible(true);
    updateForNotifySafeArea(options_.isSafe);
    updateState(ui_state_);
    keep(ScreenRoom::getInstance().addTaken([this](std::vector<Rect>& rects) { listTaken(rects); }));
    keepRoomForNotices();
}

/// What comes and goes on the screen by itself has its room kept, so that the floating windows never stand there.
void MainUIFrame::keepRoomForNotices() {
    auto& room = ScreenRoom::getInstance();
    // A banner's row takes room only while the banner shows, so that the pushes have it meanwhile; kept first,
    // the row comes back before the gift and the pushes as a banner comes.
    keep(room.reserve(rooms::BROADCAST_STRIP,
                      {.wish = BroadcastMessage::rowWish, .rank = RoomRank::Offer, .wanted = BroadcastMessage::shows}));
    keep(room.reserve(
        rooms::BROADCAST_BOX,
        {.wish = BroadcastMessageVer::rowWish, .rank = RoomRank::Offer, .wanted = BroadcastMessageVer::shows}));
    keep(room.reserve(rooms::TOASTS, {.wish = [] { return NotifyOnScreen::laneWish(); }, .rank = RoomRank::Notice}));
    // Where the lane has no room, a toast stands alone: in the lane's lowest place while it has room, else as near
    // it as there is room for one.
    keep(room.reserve(rooms::TOAST_ALONE, {.wish =
                                               [] {
                                                   const Rect lane = NotifyOnScreen::laneWish();
                                                   const auto kept = ScreenRoom::getInstance().roomOf(rooms::TOASTS);
                                                   return NotifyOnScreen::lowestPlace(kept.value_or(lane));
                                               },
                                           .rank = RoomRank::Notice,
                                           .stacks = true}));
}

void MainUIFrame::listTaken(std::vector<Rect>& rects) {
    if (!isShown()) return;
    // What slides is listed over the way that it still goes: a window that stood where it heads would be passed
    // over, and stand there until it came to rest.
    const auto& room = ScreenRoom::getInstance();
    for (const char* name : WHOLE_PARTS) {
        const Node* part = getChildByName(name);
        if (!part || !part->isShown()) continue;
        Rect box = room.sweptBox(*part);
        if (part == chatView_.get())
            box.height += convertToWorldSpace({0, HORN_LINE_HEIGHT}).y - convertToWorldSpace({}).y;
        rects.push_back(box);
    }
    for (Node* child : getChildren()) {
        if (contains(HELD_PARTS, child->getName())) continue;
        child->forEachNode([&rects, &room](Node& node) {
            if (dynamic_cast<UIButton*>(&node) && node.isShown()) rects.push_back(room.sweptBox(node));
        });
    }
}

void MainUIFrame::arrangeFloatingWindows() {
    // What slides tells when it stands (`ScreenRoom::moved`); this is for what shows or hides at once.
    ScreenRoom::getInstance().moved();
}

/// The parts need the design's width, so a narrower screen shows the whole frame smaller.
void MainUIFrame::fitScreen() {
    const float scale = VisibleRect::hudScale();
    setScale(scale);
    setContentSize(VisibleRect::width() / scale, VisibleRect::height() / scale);
    for (Node* child : getChildren()) {
        if (layout().has(child->getName())) child->setPosition(homeOf(child->getName()));
    }
    if (auto* bar = getChildByName("expBar")) layout().autoPos(*bar, "expBar", *this);
}

void MainUIFrame::addBottomLine() {
    place("expBar", Node::make<ExpBar>());
    place("netStatus", SceneModule::createNetStatusView());
    auto& clock = setText("clock", clockText());
    // The systems that open on a server day are checked again at midnight, and whenever else the day changes or the
    // server merges, which opens them all: a clock set forward by whole days never reads 00:00, and the next-system
    // line would go on promising a day long past.
    every(1, [&clock, minute = serverMinute(), day = GameUtil::getFewDaysAfterOpenSever(),
              merged = gameGlobal().isMerge]() mutable {
        if (const std::string now = clockText(); now != clock.getString()) clock.setString(now);
        const int64_t was = std::exchange(minute, serverMinute());
        const int64_t dayWas = std::exchange(day, GameUtil::getFewDaysAfterOpenSever());
        const bool mergedWas = std::exchange(merged, gameGlobal().isMerge);
        if ((minute != was && minute == 0) || day != dayWas || merged != mergedWas)
            dispatchEvent<EventType::SYSTEM_OPEN_DAY_CHANGED_CHECK>();
    });
}

void MainUIFrame::listenToTheWorld() {
    Stage::getInstance().visibleRectChanged.connect(*this, [this] {
        fitScreen();
        onRefitted();
        ScreenRoom::getInstance().moved();
    });
    listen<EventType::MAINUI_ROLEHEAD_CLICKED>(
        [this] { updateState(ui_state_ == MAINUI_STATE_NORMAL ? MAINUI_STATE_MENU : MAINUI_STATE_NORMAL); });
    // The unfolded menu is the topmost thing open when no panel stands over it: the back key folds it before anything
    // asks whether to leave the game. A panel or a window drawn over it hears the key first.
    ui::answerBackKey(*this, [this] {
        if (ui_state_ != MAINUI_STATE_MENU) return false;
        updateState(MAINUI_STATE_NORMAL);
        return true;
    });
    listen<EventType::HIDE_MAINUI_ICON>([this](const IconFold& fold) {
        if (fold.type == (isHideActivityView_ ? IconFold::UNFOLD : IconFold::FOLD)) toggleActivityView();
    });
    listen<EventType::SELECT_ELEMENT_CHANGED>(&MainUIFrame::showTarget);
    listen<EventType::ROLE_TEAM_ID_CHANGED>([this] {
        // That would bring back the fold arrow of a hidden screen, which is laid out anew when it returns.
        if (activityView_ && ui_state_ != MAINUI_STATE_HIDDEN) activityView_->showGuaJiAndMapBtn(isInFuBen_);
    });
    listen<EventType::ROLE_LEVEL_CHANGED>([] {
        if (gameGlobal().iosPlat) SdkSkripUtil::roleLevelChangedHandler();
    });

    auto& model = MainUIModel::getInstance();
    watch(model.guideOpenMapPanel, &MainUIFrame::guideToMap);
    watch(model.misPanelVisibleAsked, &MainUIFrame::setMisViewVisible);
    model.missonViewVisible.changed.connect(*this, [this, &model] { showMissionFlyShape(*model.missonViewVisible); });
}

void MainUIFrame::updateState(int state) {
    isInFuBen_ = MainUIModel::isInFuben();
    if (MainUIModel::isKuaFuMap()) state = MAINUI_STATE_NORMAL;
    if (chatView_) chatView_->setVisibleEnable(!GameUtil::isInPlotFBMap(gameGlobal().map.mapId));
    updateview(state);
    ui_state_ = state;
    MainUIModel::getInstance().setMainUIState(state);
    dispatchEvent<EventType::UPDATE_FUBEN_STATE>({isInFuBen_});
    onStateChanged();
    arrangeFloatingWindows();
}

void MainUIFrame::updateForNotifySafeArea(bool inSafeArea) {
    isInSafeArea_ = inSafeArea;
    if (activityView_) activityView_->updateForNotifySafeArea(inSafeArea);
}

void MainUIFrame::toggleActivityView() {
    isHideActivityView_ = !isHideActivityView_;
    onFoldChanged();
    if (activityView_) activityView_->updateForClickArrow(isHideActivityView_);
    arrangeFloatingWindows();
}

void MainUIFrame::guideToMap() {
    if (gameGlobal().map.mapId != MAIN_CITY_MAP_ID) return;
    if (isHideActivityView_) toggleActivityView();
    if (activityView_) activityView_->createMapGuideTip();
}

void MainUIFrame::showTarget(const SelectedElement& target) {
    if (target.noElementView) return;
    if (!elementHead_) elementHead_ = place("elementHead", Node::make<MainUIElementHeadView>());
    updateElementHeadVisible();
    elementHead_->updateElementHead(target.elementType, target.elementId);
}

void MainUIFrame::updateElementHeadVisible() {
    const MainUIModel& model = MainUIModel::getInstance();
    if (elementHead_ && sharesPlaceWithIcons())
        elementHead_->setVisible(model.isHideActIcon || model.isHideActivityView);
}

bool MainUIFrame::isInSelfFuben() const {
    return activityView_ && activityView_->isInSelfFuben();
}

ScreenButton MainUIFrame::getFuncViewBtnByKey(const std::string& key) {
    if (key == "bag") return chatView_ ? chatView_->getBagBtn() : nullptr;
    if (key == "godofwar") return chatView_ ? chatView_->getGodWarBtn() : nullptr;
    return findFuncButton(key);
}

ScreenButton MainUIFrame::getActivityViewBtnByKey(const std::string& key) {
    return activityView_ ? activityView_->getBtnByKey(key) : nullptr;
}

ScreenButton MainUIFrame::getActivityViewBtnByFloorWeight(int floor, int64_t weight) {
    return activityView_ ? activityView_->getBtnByFloorWeight(floor, weight) : nullptr;
}

std::optional<Vec2> MainUIFrame::getActivityViewBtnPosByKey(const std::string& key) {
    const ScreenButton found = getActivityViewBtnByKey(key);
    return found ? std::optional(found.position) : std::nullopt;
}

Vec2 MainUIFrame::trackerOutPosition() {
    return homeOf("questTracker") - Vec2(missionView_->getWidth() + TRACKER_CLEARANCE, 0);
}

void MainUIFrame::setMisViewVisible(bool shown) {
    if (!missionView_) return;
    missionView_->setIsVisable(shown);
    missionView_->setVisible(shown);
    missionView_->stopActionByTag(SLIDE_TAG);
    missionView_->setPosition(shown ? homeOf("questTracker") : trackerOutPosition());
    ScreenRoom::getInstance().moved();
}

void MainUIFrame::showMissionFlyShape(bool shown) {
    if (missionView_) missionView_->showMissionFlyShape(shown);
}
