#include "features/mainScreen/frame/MainUIView.h"

#include "config/derived/Bosses.h"
#include "engine/Action.h"
#include "features/mainScreen/MainUIHooks.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/frame/MainUIFuncRightView.h"
#include "features/mainScreen/frame/MainuiQQInfoView.h"
#include "features/mainScreen/icons/IconFloor.h"
#include "game/role/RoleEvents.h"
#include "game/role/RoleModel.h"
#include "game/scene/MapRules.h"
#include "game/scene/SceneControlPanel.h"
#include "game/widgets/FloatingWindow.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "ui/controls/Buttons.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/notices/NotifyOnScreen.h"

namespace {

constexpr float MAIN_UI_VIEW_SLIDE_SECONDS = 0.2f;
constexpr Vec2 SKILL_BAR_AWAY{688, 0};
constexpr int PUSH_STRIP_LEVEL = 100;
/// The room at the push strip's home, from its bottom left corner: from the joystick's box to the toasts' lane at 1280
/// (wider, it follows the lane), and from the chat box's buttons to the tracker and the left buttons.
constexpr Size PUSH_STRIP_ROOM{220, 120};
constexpr double COMPOSE_CHECK_DELAY = 3;

// The fold arrow stands left of the icons of one floor.
constexpr int MAIN_UI_VIEW_ARROW_FLOOR = 3, FOLDED_ARROW_FLOOR = 5, MINI_MAP_COLUMNS = 2;
constexpr float ARROW_COLUMN = 74, ARROW_MARGIN = 25;
/// How much further left the arrow stands while the role is in a safe area.
constexpr float SAFE_AREA_ARROW_SHIFT = 148;
constexpr float ARROW_DEPTH = 165, FOLDED_ARROW_DEPTH = 35;

}  // namespace

void MainUIView::addOwnParts() {
    funcView_ = place("funcBar", Node::make<MainUIFuncRightView>());
    place("contact", Node::make<MainuiQQInfoView>());
    skillView_ = placePart("skillBar", mainUIParts().skillBar);
    if (skillView_) skillView_->setPosition(homeOf("skillBar") + SKILL_BAR_AWAY);
    place("joystick", Node::make<SceneControlPanel>());
    if (!dataGlobal().isShenHeFu()) addArrow();
    addLeftButtons();
    addPushStrip();
    after(COMPOSE_CHECK_DELAY, [] { callHook(mainUIHooks().checkComposeIcon); });
}

void MainUIView::addArrow() {
    arrow_ = place("foldArrow", ui::newCustomButton("#mainui/mainui_arrowup.png", [this] { onArrowClicked(); }));
    arrow_->setPosition(arrowPosition(false));
    listen<EventType::UPDATE_MAINUI_ARROW>(&MainUIView::onFoldChanged);
}

void MainUIView::addLeftButtons() {
    Node* column = placePart("leftButtons", mainUIParts().leftButtons);
    if (!column) return;
    // The column steps aside, as little as it must, for a side panel of the map that would cover it, and goes home
    // when the panel goes. It holds the room of its icons and their captions, which reach beyond its box; without an
    // icon it holds none.
    const auto drawn = [column] { return ScreenRoom::drawnBox(*column).value_or(column->getWorldBox()); };
    const auto home = [this] { return homeOf("leftButtons"); };
    ScreenRoom::getInstance().hold(
        *column, {.wish = ScreenRoom::drawnAt(*column, home, drawn),
                  .drawn = drawn,
                  .rank = RoomRank::Part,
                  // Where there is none, it stays at home rather than hide its buttons.
                  .onRoom =
                      [column, home](bool room) {
                          if (!room) column->setPosition(home());
                      },
                  .wanted = [column] { return column->isShown() && ScreenRoom::drawnBox(*column).has_value(); }});
}

void MainUIView::addPushStrip() {
    PushStripPart* strip = placePart("pushStrip", mainUIParts().pushStrip);
    if (!strip) return;
    // Once shown, the strip stays, and stands aside for the windows that float over the screen.
    auto shown = std::make_shared<bool>(myRole().level() >= PUSH_STRIP_LEVEL);
    strip->fitInto(pushStripRooms());
    // It asks for the room of what it shows, which its icons' bob and the full bag's pointer take beyond its box.
    const auto drawn = [strip] { return strip->drawnBox(); };
    ScreenRoom::getInstance().hold(*strip,
                                   {.wish = ScreenRoom::drawnAt(
                                        *strip, [this] { return homeOf("pushStrip"); }, drawn),
                                    .drawn = drawn,
                                    .rank = RoomRank::Strip,
                                    .onRoom = [strip, shown](bool room) { strip->setVisible(room && *shown); }});
    listen<EventType::ROLE_LEVEL_CHANGED>([shown] {
        if (myRole().level() < PUSH_STRIP_LEVEL || *shown) return;
        *shown = true;
        ScreenRoom::getInstance().arrange();
    });
}

std::vector<Size> MainUIView::pushStripRooms() const {
    // The room reaches from the joystick's box to the toasts' lane. Wider than 1280 the lane, in the middle, leaves
    // more of it, and the chat box's buttons, which follow the middle too, stay below it. Below 1280 the frame is drawn
    // smaller but the lane is not, so the lane reaches into the room: the strip may then take its width below the lane
    // or its height beside it.
    const Rect room(const_cast<MainUIView*>(this)->homeOf("pushStrip"), PUSH_STRIP_ROOM);
    const Rect lane = NotifyOnScreen::laneWish();
    const Vec2 corner = convertToNodeSpace(lane.origin());
    if (corner.y >= room.top()) return {room.size()};
    if (corner.x >= room.right()) return {{corner.x - room.x, room.height}};
    return {{std::max(0.f, corner.x - room.x), room.height}, {room.width, std::max(0.f, corner.y - room.y)}};
}

void MainUIView::slide(Node& part, Vec2 to) {
    // The floating windows stand aside for the whole way that it goes, and again where it comes to rest.
    ScreenRoom::getInstance().slide(part, to, MAIN_UI_VIEW_SLIDE_SECONDS, SLIDE_TAG);
}

void MainUIView::showSlidingParts(bool shown) {
    // The left buttons go too: a quest's or an NPC's dialog, for which the screen hides, would stand over them on a
    // narrow window.
    for (const char* name : {"head", "activityArea", "skillBar", "foldArrow", "questTracker", "leftButtons"}) {
        if (Node* part = getChildByName(name)) part->setVisible(shown);
    }
    // A window of grouped icons would point at an icon gone and open its panels over the dialog.
    if (!shown) ui::closeFloatingWindows();
}

void MainUIView::updateview(int state) {
    if (state == MAINUI_STATE_HIDDEN) return showSlidingParts(false);
    if (getUIState() == MAINUI_STATE_HIDDEN) showSlidingParts(true);
    if (state != MAINUI_STATE_MENU && state != MAINUI_STATE_NORMAL) return;

    moveSkillBar(state == MAINUI_STATE_NORMAL);
    if (activityView_) {
        activityView_->updateFloorlayerPosition(isInFuBen_, getIsHideActivityView());
        activityView_->showGuaJiAndMapBtn(isInFuBen_);
    }
    if (!isInFuBen_) placeArrow(getIsHideActivityView());
    moveTracker(state);
}

void MainUIView::onStateChanged() {
    funcView_->updateArrow(getUIState() == MAINUI_STATE_MENU);
}

void MainUIView::onRefitted() {
    // Slides under way aim at places of the old shape.
    for (Node* part : getChildren()) part->stopActionByTag(SLIDE_TAG);
    const bool menuOpen = getUIState() == MAINUI_STATE_MENU;
    if (skillView_ && menuOpen) skillView_->setPosition(homeOf("skillBar") + SKILL_BAR_AWAY);
    if (missionView_ && !isTrackerWanted()) missionView_->setPosition(trackerOutPosition());
    if (arrow_) arrow_->setPosition(arrowPosition(MainUIModel::getInstance().isHideActivityView));
    // The toasts' lane, which is not drawn smaller with the frame, reaches into the strip's room below 1280.
    if (auto* strip = dynamic_cast<PushStripPart*>(getChildByName("pushStrip"))) strip->fitInto(pushStripRooms());
}

void MainUIView::moveSkillBar(bool shown) {
    if (!skillView_) return;
    slide(*skillView_, homeOf("skillBar") + (shown ? Vec2() : SKILL_BAR_AWAY));
    skillView_->setVisible(true);
    if (!shown)
        skillView_->runAction(act::sequence(act::delay(MAIN_UI_VIEW_SLIDE_SECONDS), act::hide(),
                                            act::call([] { ScreenRoom::getInstance().moved(); })),
                              SLIDE_TAG);
}

void MainUIView::moveTracker(int state) {
    auto& model = MainUIModel::getInstance();
    const bool wanted = isTrackerWanted();
    if (missionView_) missionView_->setIsVisable(wanted);
    model.setMissonViewVisible(wanted);
    if (state == MAINUI_STATE_NORMAL) {
        model.setMisPanelVisible(wanted);
    } else if (missionView_) {
        slide(*missionView_, wanted ? homeOf("questTracker") : trackerOutPosition());
    }
}

bool MainUIView::isTrackerWanted() const {
    const auto& hooks = mainUIHooks();
    if (callHook(hooks.isEscorting) || callHook(hooks.isInFamilyYunSongTask)) return false;
    if (GameUtil::isZhanshiFbMap()) return !callHook(hooks.isMissionInZhuShenZhan);
    // The demon hunt's panel takes the tracker's place on every map, its demon's boss map too, where both would stand
    // one over the other.
    if (!isInFuBen_ && callHook(hooks.isOnFamilyTeamTask)) return false;
    if (gameconfig::all_boss_info2().contains(gameGlobal().map.mapId)) return true;
    return !isInFuBen_;
}

int MainUIView::getArrowOffset(bool folded) {
    const int floor = folded ? FOLDED_ARROW_FLOOR : MAIN_UI_VIEW_ARROW_FLOOR;
    const int icons =
        std::min<int>(MainUIModel::getInstance().getRightTopConfigByFloor2(floor).size(), IconFloor::capacityOf(floor));
    return icons + (folded ? MINI_MAP_COLUMNS : IconFloor::isHaveSpeBoss());
}

Vec2 MainUIView::arrowPosition(bool folded) const {
    return {getWidth() - ARROW_COLUMN * getArrowOffset(folded) - ARROW_MARGIN -
                (isInSafeArea() ? SAFE_AREA_ARROW_SHIFT : 0),
            getHeight() - (folded ? FOLDED_ARROW_DEPTH : ARROW_DEPTH)};
}

void MainUIView::placeArrow(bool folded) {
    if (!arrow_) return;
    MainUIModel::getInstance().isHideActivityView = folded;
    updateElementHeadVisible();
    arrow_->setRotation(folded ? 180 : 0);
    slide(*arrow_, arrowPosition(folded));
}

void MainUIView::updateRocketBtnVisable(bool shown) {
    if (!arrow_) return;
    arrow_->setVisibleEnable(shown);
    if (isInFuBen_) placeArrow(false);
}

void MainUIView::onArrowClicked() {
    if (isInFuBen_ && activityView_ && !isInSelfFuben()) {
        activityView_->updateClickBtn(true);
    } else {
        toggleActivityView();
    }
}

Node* MainUIView::findFuncButton(const std::string& key) {
    return funcView_ ? funcView_->getFuncBtnByKey(key) : nullptr;
}
