/*
 * Arranges the activity icons in rows at the right edge and switches between three views: the
 * unfolded floors, the folded set, and the instance's own buttons. `isHide_`, `inInstance_` and
 * `iconsShown_` hold that state, and `showFloors` alone derives from them which floors are seen.
 * Events, watched values and bag counts end in `refreshFloor` or `refreshIcon`, which bring the
 * buttons up to date. The guides that point at an icon depend on the same state and are dropped
 * when a fold or a change of map takes their icon away.
 */
#include "features/mainScreen/icons/MainUIActivityView.h"

#include "engine/Action.h"
#include "features/mainScreen/MainUIFrame.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/mainScreen/icons/IconButton.h"
#include "features/mainScreen/icons/IconEvents.h"
#include "features/mainScreen/icons/IconFloor.h"
#include "features/mainScreen/icons/IconHooks.h"
#include "features/mainScreen/icons/InstanceButtons.h"
#include "features/mainScreen/icons/MiniMapButton.h"
#include "game/items/BagModel.h"
#include "game/scene/ElementsManager.h"
#include "game/util/ContestMaps.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "tables/godswar.h"
#include "ui/basics/Nodes.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/notices/GuideTip.h"
#include "ui/notices/SystemGuideModule.h"
#include "ui/notices/Tips.h"

namespace {

constexpr float MAIN_UI_ACTIVITY_VIEW_ROW_HEIGHT = 65;
constexpr float MAIN_UI_ACTIVITY_VIEW_SLIDE_SECONDS = 0.2f, SLIDE_GAP = 30;
constexpr int MAIN_UI_ACTIVITY_VIEW_ARROW_FLOOR = 3;
constexpr int FLOOR_SLIDE_TAG = 1;
// Three days, 259200 seconds.
constexpr int64_t MONTH_CARD_WARNING_SECONDS = 3 * 86400;
constexpr int IDLE_NUDGE_INDEX = 1;

/// Items whose count decides an icon's dot.
constexpr std::pair<int64_t, const char*> DOT_ITEMS[] = {
    {20000401, "baozang"}, {20000402, "baozang"}, {20503004, "miscActivity"}};

// True on a map whose row allows the leave button once no boss stands on it; entering the screen
// in that state points at the way out at once.
bool isGodsWarWon() {
    const auto row = gameconfig::godswar().find(gameGlobal().map.mapId);
    return row && row->isShowLeaveBtn() && !ElementsManager::curMapIsHaveBossExist();
}

}  // namespace

void MainUIActivityView::build() {
    // The floors come first and in order of number: `floors_[number - 1]` is how the listeners set
    // up below reach floor `number`.
    for (int number = 1; number <= IconFloors::COUNT; ++number) addFloor(number);
    miniMap_ = place("miniMap", Node::make<MiniMapButton>());
    // The button that brings the icons back calls this; `false` hides the instance's row and shows
    // the icons.
    instanceButtons_ = place("instanceButtons", Node::make<InstanceButtons>([this] { updateClickBtn(false); }));
    updateFloorlayerPosition(false, false);
    listenForChanges();
    watchDotSources();
}

void MainUIActivityView::onEnter() {
    remindOfMonthCard();
    if (isGodsWarWon()) showGuideLeave();
    iconHooks().areaShown.emit();
}

void MainUIActivityView::addFloor(int number) {
    auto& floor = add<IconFloor>(number, [this] { removeGuideAniByKey(); });
    // A count-down hangs over the row below its icon.
    floor.setZOrder(IconFloors::COUNT - floor.row());
    // A floor keeps the taps between its icons from the scene, but not from an icon of another floor that reaches into
    // its box, as the special boss reaches into the row above its own.
    floor.setTouchHandler({.began = [this](const Touch& touch) {
        // The search includes the floor itself, so a touch on one of its own icons is left to that
        // icon as well. It runs at each touch, when all floors are in the list.
        return !isHide_ && !MainUIModel::isInFuben() && std::ranges::none_of(floors_, [&touch](const IconFloor* other) {
            return other->isShown() && other->hasButtonAt(touch.location);
        });
    }});
    floor.refresh();
    floors_.push_back(&floor);
}

void MainUIActivityView::listenForChanges() {
    listen<EventType::REQUEST_MODIFY_MAINUI_ICON>([this](const IconModification& change) {
        // An empty key stands for a whole floor, a given one for a single icon.
        change.key.empty() ? refreshFloor(change.floor) : refreshIcon(change.key);
    });
    // The model asks only for the first three floors when the switches change.
    listen<EventType::UPDATE_ICON_LIST>([this] { refreshFloor(IconFloors::UNFOLDED_COUNT); });
    listenAny({EventType::ROLE_LEVEL_CHANGED}, [this] {
        for (int number = 1; number <= IconFloors::UNFOLDED_COUNT; ++number) refreshFloor(number);
    });
    listen<EventType::SHOW_GUIDE_TIP_LEAVE>(&MainUIActivityView::showGuideLeave);
    listen<EventType::SHOW_MAINUI_ACTIVITY_GUIDE>(&MainUIActivityView::showGuideByKey);
    listen<EventType::REMOVE_MAINUI_ACTIVITY_GUIDE>(&MainUIActivityView::removeGuideAniView);
    // The dark background goes with the tip it stands behind, here and on a tap of an icon.
    listen<EventType::CHANGED_MAP>(&MainUIActivityView::removeGuideAniByKey);
}

void MainUIActivityView::watchDotSources() {
    ActivityIcons::getInstance().iconChanged.connect(*this, [this](const std::string& key) {
        // A changed icon may have to appear or vanish, which only a rebuilt floor can do;
        // refreshing the icon comes afterwards, when its button is in place.
        for (int number = 1; number <= IconFloors::UNFOLDED_COUNT; ++number) {
            if (floors_[number - 1]->isOutdated()) refreshFloor(number);
        }
        refreshIcon(key);
    });
    listenAny({EventType::ROLE_SUPER_VIP_LEVEL_CHANGE}, [this] { refreshIcon("baozang"); });
    listenAny({EventType::BAG_GOODS_CHANGE}, [this] {
        for (const char* key : {"linglongta", "jieri2_activity", "hefuhuodong"}) refreshIcon(key);
    });
    auto& model = MainUIModel::getInstance();
    watch(model.leiJiLianChongNotice, [this] { refreshIcon("leijilianchong"); });
    watch(model.sq_score_change, [this] { refreshIcon("sq"); });
    // Two of the items feed the same icon, so either count refreshes it.
    for (const auto& item : DOT_ITEMS) {
        const auto count = BagModel::getInstance().getKindOfGoodsModelByTypeid(item.first);
        count->recordChanged.connect(*this, [this, key = item.second](auto&&...) { refreshIcon(key); });
    }
}

void MainUIActivityView::refreshFloor(int number) {
    // Numbers outside the unfolded floors are ignored, which keeps the index below in range.
    if (number < 1 || number > IconFloors::UNFOLDED_COUNT) return;
    floors_[number - 1]->refresh();
    // The folded set is refreshed with whichever floor changed.
    for (IconFloor* floor : floors_) {
        if (floor->isFoldedSet()) floor->refresh();
    }
    // A refreshed floor may have another width, and the place of a floor out of view depends on
    // it. This also ends a slide in progress and puts the floors at their goal.
    updateFloorlayerPosition(MainUIModel::isInFuben(), isHide_);
    // The month card's icon may only now have got its button.
    remindOfMonthCard();
    if (number == MAIN_UI_ACTIVITY_VIEW_ARROW_FLOOR) dispatchEvent<EventType::UPDATE_MAINUI_ARROW>();
}

void MainUIActivityView::refreshIcon(const std::string& key) {
    // Asks all floors, as the unfolded and the folded set can each have a button for the key.
    for (IconFloor* floor : floors_) floor->refreshIcon(key);
    if (key == "yueka") remindOfMonthCard();
}

// Searches one set only, so the caller gets the button of the set it means; null if the key has
// none there.
Node* MainUIActivityView::findButton(const std::string& key, bool ofFoldedSet) const {
    for (const IconFloor* floor : floors_) {
        if (floor->isFoldedSet() != ofFoldedSet) continue;
        if (auto* button = floor->buttonOf(key)) return button;
    }
    return nullptr;
}

// Looks among the unfolded floors even while they are folded away, so a button found here need not
// be in view.
Node* MainUIActivityView::getBtnByKey(const std::string& key) {
    return findButton(key, false);
}

Node* MainUIActivityView::getBtnByFloorWeight(int floor, int64_t weight) {
    const auto* entry = MainUIModel::getInstance().getRightTopConfigByFloorWeight(floor, weight);
    // Unlike `getBtnByKey`, this takes the button from the set that the fold arrow has chosen.
    return entry ? findButton(entry->key, isHide_) : nullptr;
}

// --- Folding

Vec2 MainUIActivityView::rowCorner(int row) const {
    // The right end of a row, counted from 1 at the top: row 3 lies 2 * 65 = 130 below row 1.
    return {getWidth(), getHeight() - (row - 1) * MAIN_UI_ACTIVITY_VIEW_ROW_HEIGHT};
}

// A floor of the other set waits beyond the right edge by its own width and a gap: 300 wide, it
// rests 330 to the right of its corner.
Vec2 MainUIActivityView::restingPlace(const IconFloor& floor, bool folded) const {
    const bool inView = floor.isFoldedSet() == folded;
    return rowCorner(floor.row()) + Vec2(inView ? 0 : floor.getWidth() + SLIDE_GAP, 0);
}

void MainUIActivityView::updateFloorlayerPosition(bool inInstance, bool folded) {
    for (IconFloor* floor : floors_) {
        // A slide still running would carry the floor off the place set next.
        floor->stopAllActions();
        // An instance counts as unfolded, whatever the arrow says.
        floor->setPosition(restingPlace(*floor, folded && !inInstance));
    }
    showFloors();
}

// Slides from the old arrangement to the new one. The floors are first put where the opposite
// state has them, so that each slide has a proper start even if the last one was cut short.
void MainUIActivityView::updateForClickArrow(bool folded) {
    isHide_ = folded;
    if (folded && guideAniByKey_) removeGuideAniByKey();
    // `isHide_` already holds the new state, so this call also shows the arriving set and hides
    // the leaving one.
    updateFloorlayerPosition(inInstance_, !folded);
    if (inInstance_) return;
    for (IconFloor* floor : floors_) {
        // The folded set does not come in from the side: it starts `UNFOLDED_COUNT` rows below its
        // place and rises.
        if (folded && floor->isFoldedSet()) floor->setPosition(rowCorner(IconFloors::UNFOLDED_COUNT + floor->row()));
        // The fold arrow moves through the place of its floor, which therefore goes at once.
        if (folded && !floor->isFoldedSet()) floor->setVisible(floor->row() != MAIN_UI_ACTIVITY_VIEW_ARROW_FLOOR);
        // When a slide ends, `showFloors` hides those floors that were kept visible just for
        // leaving.
        ScreenRoom::getInstance().slide(*floor, restingPlace(*floor, folded), MAIN_UI_ACTIVITY_VIEW_SLIDE_SECONDS,
                                        FLOOR_SLIDE_TAG, [this] { showFloors(); });
    }
}

void MainUIActivityView::showFloors() {
    // In an instance the icons, if called back, are those of the unfolded set.
    const bool folded = isHide_ && !inInstance_;
    for (IconFloor* floor : floors_) floor->setVisible(iconsShown_ && floor->isFoldedSet() == folded);
    // Icons came, went or ended a slide: the floating windows stand aside for them.
    ScreenRoom::getInstance().moved();
}

// --- The mini-map and instances

void MainUIActivityView::updateForNotifySafeArea(bool inSafeArea) {
    miniMap_->updateForNotifySafeArea(inSafeArea);
}

void MainUIActivityView::createMapGuideTip() {
    miniMap_->createGuideTip();
}

bool MainUIActivityView::isInSelfFuben() const {
    return InstanceButtons::isInSelfFuben();
}

void MainUIActivityView::showGuaJiAndMapBtn(bool inInstance) {
    // Set before the last call, whose `showFloors` reads it.
    inInstance_ = inInstance;
    instanceButtons_->rebuild(inInstance);
    setActivityFuncBtnIsVisable(!inInstance);
}

void MainUIActivityView::updateClickBtn(bool showInstanceButtons) {
    // The refusal comes before anything changes, so on this map the instance's buttons stay as
    // they are.
    if (!showInstanceButtons && GameUtil::inKuaFu1V1Map()) return ui::showTip("跨服地图中不能打开功能区");
    instanceButtons_->setFbBtnsIsVisable(showInstanceButtons);
    setActivityFuncBtnIsVisable(!showInstanceButtons);
}

void MainUIActivityView::setActivityFuncBtnIsVisable(bool visible) {
    iconsShown_ = visible;
    // Mirrors the state for code that has the model but not this view.
    MainUIModel::getInstance().isHideActIcon = !visible;
    showFloors();
    if (auto* screen = frame()) {
        screen->updateElementHeadVisible();
        screen->updateRocketBtnVisable(visible);
    }
}

// Null when the parent is not the main screen or there is none; callers check for it.
MainUIFrame* MainUIActivityView::frame() const {
    return dynamic_cast<MainUIFrame*>(getParent());
}

// --- Guides

void MainUIActivityView::showGuideLeave() {
    if (!instanceButtons_->hasLeaveButton()) return;
    // Must come first: `showLeaveGuide` does nothing while the leave button is hidden.
    updateClickBtn(true);
    instanceButtons_->showLeaveGuide();
}

void MainUIActivityView::showGuideByKey(const IconGuide& guide) {
    // A repeated request leaves the tip standing. Once the tip is gone the same key is tried
    // again, even if the last attempt found no icon.
    if (guideAniByKey_ && guide.key == lastGuideKey_) return;
    // A request with an empty key only clears the present guide, for no icon answers to it.
    if (guideAniByKey_ || guide.key.empty()) removeGuideAniByKey();
    lastGuideKey_ = guide.key;
    const ScreenButton icon = getBtnByKey(guide.key);
    if (!icon || isHide_ || !iconsShown_) return;

    callHook(iconHooks().setIsGuideShow, false);
    Node& layer = LayerManager::uiLayer();
    // An empty node at the icon's place on the UI layer holds both background and tip, so removing
    // it takes both away.
    guideAniByKey_ = ui::addChild(layer, ui::newNode(), layer.convertToNodeSpace(icon.position), anchor::CENTER,
                                  PanelManager::getNextOrder());
    if (guide.isNeedBg) {
        auto background = ui::createClippingCircleNode();
        blackBg_ = *background;
        guideAniByKey_->addChild(std::move(background));
    }
    guideAniByKey_->addChild(ui::newGuideTip({.dir = 1,
                                              .say = guide.text.empty() ? "点击打开界面" : guide.text,
                                              .keepsClear = true,
                                              .target = *icon.button}));
    callHook(iconHooks().removeGuideAniByIndex, IDLE_NUDGE_INDEX);
}

void MainUIActivityView::removeGuideAniByKey() {
    ui::removeSelf(guideAniByKey_);
    // Undoes the `false` that `showGuideByKey` passed.
    callHook(iconHooks().setIsGuideShow, true);
}

void MainUIActivityView::removeGuideAniView() {
    ui::removeSelf(blackBg_);
    removeGuideAniByKey();
}

void MainUIActivityView::removeGuideTipAni() {
    miniMap_->removeGuideTipAni();
}

/// The switches and the card's data arrive after the screen is built, so this waits for both and then acts once.
void MainUIActivityView::remindOfMonthCard() {
    const auto& cardEnd = iconHooks().getYueKaTime;
    // Each early return leaves `monthCardReminded_` unset, so a later refresh tries again.
    if (monthCardReminded_ || !dataGlobal().month_vip || !cardEnd) return;
    Node* button = getBtnByKey("yueka");
    // An end of 0 is a card whose term the server has not told yet.
    const int64_t end = cardEnd();
    // With 259199 seconds left the reminder shows; with 259200 it waits.
    if (!button || end <= 0 || end - gameGlobal().serverTime >= MONTH_CARD_WARNING_SECONDS) return;
    monthCardReminded_ = true;
    // Above the whole screen, so that neither the fold arrow nor the floors below cover its words.
    Node& screen = frame() ? static_cast<Node&>(*frame()) : *this;
    SystemGuideModule::addGuideOnViewChild(
        screen, *button, {.dir = 4, .say = "月卡即将到期,可重新购买！", .yueka = true}, {.untilTouched = true});
}
