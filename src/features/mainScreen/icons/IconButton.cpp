/*
 * Runs one icon of the main screen from its config entry. A refresh asks the entry's hooks again
 * for the picture, glow, red dot and end time, and creates the nodes for the last three only once
 * they are needed, so whether a node exists is part of the state. A tap ends the glow, calls
 * onTapped_, then opens a window of child icons or runs the entry's own handler. Between refreshes
 * only the count-down keeps itself current, by a tick each second.
 */
#include "features/mainScreen/icons/IconButton.h"

#include <algorithm>

#include "base/Text.h"
#include "features/mainScreen/MainUIModel.h"
#include "game/animation/AnimationView.h"
#include "game/animation/Effects.h"
#include "game/widgets/FloatingWindow.h"
#include "runtime/Hook.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/Durations.h"
#include "ui/basics/Nodes.h"
#include "ui/basics/RedPoint.h"
#include "ui/basics/Stack.h"
#include "ui/text/Labels.h"
#include "ui/windows/PanelsAhead.h"

namespace {

// The button height at which the glow plays at scale 1; a button 42 high gets it at 0.5.
constexpr float GLOW_SIDE = 84;
constexpr float DOT_INSET = 9, DOT_SCALE = 0.85f;
/// The count-down's background at most; never wider than its icon, so that the count-downs of neighbouring icons stand
/// as far apart as the icons do, which stays visible where the screen is drawn smaller.
constexpr Size TIME_BG_SIZE{70, 15};
// The background reaches 4 up into the icon and the digits 3, so the digits start 1 below the
// background's top edge.
constexpr float TIME_BG_OVERLAP = 4, TIME_OVERLAP = 3;
/// Room kept free at each end of the count-down's background, so that the digits of neighbouring icons stay apart.
constexpr float TIME_MARGIN = 4;
constexpr Size CHILD_CELL{74, 65};
constexpr float CHILD_GAP = 3, WINDOW_OFFSET = 55;
constexpr int MAX_CHILDREN_IN_A_ROW = 8;

// An entry with a fixed size gets no picture here, and refresh() leaves its picture alone for the
// same reason.
ButtonOptions lookOf(const MainUIIconEntry& entry) {
    if (entry.iconSize) return {.size = *entry.iconSize};
    return {.pictures = {entry.getIconPathFunc()}};
}

// The click is remembered in the model by key, so a tap in a floating window also ends the glow of
// the floor icon with that key.
bool wantsGlow(const MainUIIconEntry& entry) {
    return callHook(entry.lightonFunc) && !MainUIModel::getInstance().getLightonClicked(entry.key);
}

/// The activity hub's model decides by itself when that icon's glow ends.
bool tapEndsGlow(const MainUIIconEntry& entry) {
    return entry.key != "activity" && !entry.isEffKeep;
}

/// An icon of a floor is in a window only when its floor is full, and behaves there as it would on the floor.
FloatingIcon toFloatingIcon(const MainUIIconEntry& child, bool belongsOnFloor) {
    // The glow and red dot are read once, as the window's list is built. The tap handler keeps a
    // reference to the child, so the entry must outlive the window.
    const bool glows = wantsGlow(child);
    return {.key = child.key,
            .pictures = {child.getIconPathFunc()},
            .clickEventFunc =
                [&child, endsGlow = belongsOnFloor && glows && tapEndsGlow(child)] {
                    if (endsGlow) MainUIModel::getInstance().setLightonClicked(child.key, true);
                    child.clickEventFunc();
                },
            .glows = glows,
            .redPoint = callHook(belongsOnFloor ? child.isNotice : child.isNeedRedPointFunc),
            .panel = child.panel};
}

}  // namespace

// An empty name selects the usual effect, which is blended whatever `blend` says; a named effect
// blends only on request.
Node& showIconGlow(Node& button, const std::string& effect, bool blend) {
    const bool usual = effect.empty();
    return AnimationManager::showEffect(
        usual ? "shop_roll" : effect, button,
        {.position = button.getCenter(), .needblend = usual || blend, .scale = button.getHeight() / GLOW_SIDE});
}

IconButton::IconButton(const MainUIIconEntry& entry, std::function<void()> onTapped)
    : UIButton(lookOf(entry)), config_(entry), onTapped_(std::move(onTapped)) {}

void IconButton::build() {
    setName(config_.key);
    onClick([this] { click(); });
    if (config_.panel) PanelsAhead::mayOpen(*this, *config_.panel);
    refresh();
}

void IconButton::refresh() {
    if (!config_.iconSize) changeBtnImg({config_.getIconPathFunc()});
    updateGlow();
    updateNotice();
    addBtnToCountDown();
}

void IconButton::click() {
    // Only a glow that is showing counts as clicked; a tap on an unlit icon records nothing, so a
    // later glow can still appear.
    if (effect_ && tapEndsGlow(config_)) {
        effect_->removeFromParent();
        MainUIModel::getInstance().setLightonClicked(config_.key, true);
    }
    onTapped_();
    // Here the entry's own handler runs even if it is marked as needing a window.
    const bool opensDirectly = config_.key == "rewardsquare" && dataGlobal().isShenHeFu();
    if (config_.isNeedFloatWindow && !opensDirectly) return openChildren();
    config_.clickEventFunc();
}

void IconButton::openChildren() {
    std::vector<FloatingIcon> icons;
    for (const auto* child : config_.childrenConfig) {
        const bool belongsOnFloor = MainUIModel::getInstance().getSystemRightTopConfigByKey(child->key);
        if (child->openFuncWithLv()) icons.push_back(toFloatingIcon(*child, belongsOnFloor));
    }
    // With no open child there is no window, and the column count below is never 0. Five children
    // give 5 columns, eleven give 8.
    if (icons.empty()) return;
    ui::createFloatingWindow(icons, WINDOW_OFFSET,
                             {.parentPos = convertToWorldSpace(getCenter()),
                              .tItemSize = CHILD_CELL,
                              .col = std::min<int>(icons.size(), MAX_CHILDREN_IN_A_ROW),
                              .hGap = CHILD_GAP,
                              .vGap = CHILD_GAP,
                              .isNeedRotate = true});
}

void IconButton::updateGlow() {
    if (!wantsGlow(config_)) {
        // A glow marked isEffKeep stays once shown, even after its hook turns false.
        if (!config_.isEffKeep) ui::removeSelf(effect_);
    } else if (!effect_) {
        effect_ = showIconGlow(*this, config_.eff, config_.needbend);
    }
}

// The dot is created on first need and afterwards only shown or hidden, so noticeText is read just
// that once.
void IconButton::updateNotice() {
    const bool shown = callHook(config_.isNotice);
    if (shown && !redPot_) {
        redPot_ = ui::addChild(*this, ui::newRedPoint(config_.noticeText),
                               {getWidth() - DOT_INSET, getHeight() - DOT_INSET}, anchor::CENTER, 2);
        redPot_->setScale(DOT_SCALE);
    }
    if (redPot_) redPot_->setVisible(shown);
}

void IconButton::addBtnToCountDown() {
    endTime_ = callHook(config_.getEndTime);
    // The end must lie strictly ahead of the server time. The tick that follows replaces the "00"
    // placeholders at once.
    if (!countDownLab_ && endTime_ > gameGlobal().serverTime) createActCountDownLab();
    if (countDownLab_) tick();
}

void IconButton::createActCountDownLab() {
    // On an icon 60 wide the background is 60, not 70, which leaves the digits 60 - 2 * 4 = 52.
    const Size background{std::min(TIME_BG_SIZE.width, getWidth()), TIME_BG_SIZE.height};
    countDownLab_ = ui::addChild(*this, ui::new9Spr("#mainui/mainui_time_bg.png", background),
                                 {getWidth() / 2, TIME_BG_OVERLAP}, anchor::TOP, 1);
    countDownLab_->setName("countDown");
    auto& row = ui::addChild(*countDownLab_, ui::newRow(0),
                             {background.width / 2, background.height - (TIME_BG_OVERLAP - TIME_OVERLAP)}, anchor::TOP);
    digitRow_ = row;
    for (auto& part : digits_) {
        if (&part != &digits_.front()) row.addItem(ui::newSpr("#mainui/mainui_time_dot.png"));
        part = row.addItem(DigitLabel::create("00", {"number/mainui_countdown.png", {9, 14}}));
    }
    countDownLab_->runEvery(1, [this] { tick(); });
}

void IconButton::tick() {
    const int64_t now = gameGlobal().serverTime;
    // A passed end is asked for once more, so a following period continues in the same count-down;
    // otherwise the count-down is removed and nothing below may run.
    if (endTime_ <= now) endTime_ = callHook(config_.getEndTime);
    if (endTime_ <= now) return countDownLab_->removeFromParent();
    const auto parts = text::split(GameUtil::secondFormatTime(endTime_ - now), ":");
    // The formatted time must have at least as many parts as digits_, since at() throws on a
    // missing one.
    for (size_t part = 0; part < digits_.size(); ++part) digits_[part]->setString(parts.at(part));
    // A hundred hours and more take a digit more than the background holds: the row shrinks to stay inside it.
    ui::shrinkToFit(*digitRow_, countDownLab_->getWidth() - 2 * TIME_MARGIN);
}
