/*
 * Builds a modal question box from a set of options and adds it to the alert layer or a given
 * parent. The constructor decides whether the player has silenced the question; `build` then sizes
 * the box around its message and adds the frame, check box and buttons, or hides the box and
 * schedules its removal. For a silenced box, `createAlertView` runs the last button's action
 * itself. The close button, back key and outside touch go through `closeHandler`, while the
 * buttons at the bottom run their own action and then remove the box.
 */
#include "ui/windows/AlertView.h"

#include "base/Failure.h"
#include "engine/Stage.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/util/UserKeys.h"
#include "ui/Toolkit.h"
#include "ui/controls/CheckBox.h"
#include "ui/windows/BackKey.h"
#include "ui/windows/InFront.h"

namespace {

constexpr Size DEFAULT_SIZE{501, 290};
constexpr float MAX_HEIGHT = 680;
constexpr float MESSAGE_WIDTH = 450;
constexpr int MESSAGE_FONT_SIZE = 24;
constexpr float MESSAGE_DROP = 70;
constexpr float MESSAGE_GAP = 10;
constexpr float DIVIDER_Y = 85;
constexpr float CHECK_BOX_ROOM = 44;
constexpr float BUTTON_Y = 45;
constexpr size_t MAX_BUTTONS = 3;
constexpr float TWO_BUTTONS_STEP = 210;
constexpr float THREE_BUTTONS_STEP = 150;

}  // namespace

AlertView::AlertView(AlertViewOptions options)
    : BaseLayer({.touches = Touches::Everywhere}), options_(std::move(options)) {
    // An absent `needCheckBox` counts as true here, so a tag alone is enough to skip. A box
    // without buttons is not skipped, as it has no last action to stand for the answer.
    skipped_ = options_.needCheckBox.value_or(true) && !options_.alertTag.empty() && !options_.btns.empty() &&
               !GameUtil::isNeedAlert(options_.alertTag);
}

void AlertView::build() {
    auto message = makeMessage();
    const float needed = MESSAGE_DROP + message->getHeight() + messageFloor();
    // Without a given size the height follows the message. With no check box and no line offset, a
    // message 200 high needs 70 + 200 + 95 = 365; one of up to 125 keeps the default 290, and one
    // above 515 stops at 680.
    setContentSize(options_.size.empty() ? Size(DEFAULT_SIZE.width, std::clamp(needed, DEFAULT_SIZE.height, MAX_HEIGHT))
                                         : options_.size);
    // The size must be set by now, because `setDescNode` places the message from the box's width
    // and height. It also comes before the skip, so `getDesLabel` has a node to return even for a
    // silenced box.
    setDescNode(std::move(message));
    if (skipped_) {
        setVisible(false);
        // The removal is put off rather than done inside `build`, because `createAlertView` still
        // names the box, asks `isSkipped` and returns a reference to it.
        after(0, [this] { removeFromParent(); });
        return;
    }
    addFrame();
    if (options_.needCheckBox == true) addCheckBox();
    addStandardButtons();
    // The back key closes the box as the close button would, and a box that only a button may end keeps it from the
    // windows behind.
    ui::answerBackKey(*this, [this] {
        if (closable_) closeHandler();
        return true;
    });
    if (gameGlobal().isDesktop) {
        listen<EventType::WINDOWS_PRESS_KEY_C>([this] {
            if (closable_) removeFromParent();
        });
    }
}

std::unique_ptr<Node> AlertView::makeMessage() const {
    return ui::newHtmlLabel(
        options_.desc,
        {.width = MESSAGE_WIDTH, .fontSize = MESSAGE_FONT_SIZE, .color = ui::color::white, .align = TextAlign::Center});
}

float AlertView::messageFloor() const {
    // Comparing the optional with true leaves out the absent case, which may skip the box but
    // shows no check box and so needs no room for one. The plain sum is 10 + 85 = 95, or 139 with
    // the check box.
    return MESSAGE_GAP + DIVIDER_Y + options_.lineOffY + (options_.needCheckBox == true ? CHECK_BOX_ROOM : 0);
}

void AlertView::setDescNode(std::unique_ptr<Node> node) {
    ui::removeSelf(descLabel_);
    // A message that leaves room stands in the middle of it, not under the title with a hole below.
    const float top = getHeight() - MESSAGE_DROP, room = top - messageFloor();
    // In the default box the message has the span from 95 to 220. A message 25 high leaves a slack
    // of 100, so its top moves down by 50 to 170; one higher than the span has no slack and starts
    // at 220.
    const float slack = std::max(0.f, room - node->getHeight());
    descLabel_ = ui::addChild(*this, std::move(node), {getWidth() / 2, top - slack / 2}, anchor::TOP);
}

void AlertView::addFrame() {
    ui::screenShotCreateBlurredSpr(*this);
    ui::addCentered(*this, ui::new9Spr("#common/panel5.png", getContentSize()), -1);
    ui::addChild(*this, ui::new9Spr("#common/line.png", {getWidth() - 10, 4}),
                 {getWidth() / 2, DIVIDER_Y + options_.lineOffY});
    if (options_.titleImg.empty()) {
        place("title", ui::newStrokeLabel("提 示", 25, ui::color::def));
    } else {
        place("title", ui::newSpr(options_.titleImg));
    }
    place("closeBtn", ui::newSmalCloseButton([this] { closeHandler(); }));
}

void AlertView::addCheckBox() {
    // The tag is copied into the handler, which therefore needs nothing from the box. Ticking sets
    // the tag that the constructor asks about next time, and unticking clears it. Without a tag
    // the box can be ticked but nothing is remembered.
    const auto remember = [tag = options_.alertTag](bool silenced) {
        if (!tag.empty()) silenced ? GameUtil::setAlertTag(tag) : GameUtil::clearAlertTag(tag);
    };
    auto& box = place(
        "checkBox", ui::newCheckBoxButton({.label = "今日不再提示", .onChange = remember, .color = ui::color::green}));
    // The divider is shifted by the same offset in `addFrame`, so the two keep their distance.
    box.setPositionY(box.getPositionY() + options_.lineOffY);
}

std::string AlertView::captionOf(size_t button) const {
    const size_t count = options_.btns.size();
    // The order of choice is the button's own label, then the caption picture at its index, then a
    // default. The defaults cover one or two buttons: the last gets the confirm picture and the
    // one before it the cancel picture. Three buttons have no default and stay blank.
    if (!options_.btns[button].label.empty()) return options_.btns[button].label;
    if (button < options_.btnFontImg.size()) return options_.btnFontImg[button];
    if (count == MAX_BUTTONS) return {};
    return button + 1 == count ? "#common/fontConfirm.png" : "#common/fontCancel.png";
}

void AlertView::addStandardButtons() {
    std::vector<ui::ButtonPtr> buttons;
    for (size_t i = 0; i < options_.btns.size(); ++i) {
        const ui::ThemeButton theme =
            options_.btns[i].face.value_or(i == 0 ? ui::newYellow1Button : ui::newGreen1Button);
        // The action is wrapped even when it is empty, so the button has a click handler and
        // `addCustomButton` makes it close the box.
        buttons.push_back(theme(captionOf(i), [action = options_.btns[i].action] {
            if (action) action();
        }));
        buttons.back()->kind(options_.btns[i].kind);
    }
    addCustomButton(std::move(buttons));
}

void AlertView::addCustomButton(std::vector<ui::ButtonPtr> buttons) {
    const int count = static_cast<int>(buttons.size());
    if (buttons.size() > MAX_BUTTONS) {
        throw std::invalid_argument("addCustomButton不能自动布局超过3个,当前为" + std::to_string(count));
    }
    const float step = count == 2 ? TWO_BUTTONS_STEP : THREE_BUTTONS_STEP;
    for (int i = 0; i < count; ++i) {
        // The row is centred on the box: at a width of 501, two buttons stand at 145.5 and 355.5,
        // three at 100.5, 250.5 and 400.5, and a single one at 250.5. Dividing by 2.f keeps the
        // half step that an even count needs.
        auto& button =
            ui::addChild(*this, std::move(buttons[i]), {getWidth() / 2 + (i - (count - 1) / 2.f) * step, BUTTON_Y});
        button.setTag(i + 1);
        // The test for the last button comes first, so a single button is named "confirm", not
        // "cancel".
        button.setName(i + 1 == count ? "confirm" : i == 0 ? "cancel" : "middle");
        // A button that arrives without a handler is left as it is, and pressing it does not close
        // the box.
        if (!button.getClickHandler()) continue;
        // The old handler is copied into the new one before `onClick` replaces it. The removal
        // comes last, so the action runs while the box is still in place.
        button.onClick([this, action = button.getClickHandler()] {
            guarded("an alert's button", action);
            removeFromParent();
        });
    }
}

void AlertView::setCloseCallback(const Owner& owner, std::function<void()> callback) {
    addExitListener(owner.guard(std::move(callback)));
}

void AlertView::forbidClosing() {
    // The back key, the C key and the outside touch all check this flag. The buttons at the bottom
    // do not, so they still end the box.
    closable_ = false;
    removeChildByName("closeBtn");
}

void AlertView::closeHandler() {
    if (closeBtnCallback_) closeBtnCallback_();
    removeFromParent();
}

void AlertView::onTouchEnded(const Touch& touch) {
    // The start of the touch decides, so a press that begins on the box and is dragged off it does
    // not close it. Touches outside arrive here because the constructor asks for them everywhere.
    if (options_.isClickOutsideRemove && closable_ && !hitTest(touch.start)) closeHandler();
}

namespace ui {

AlertView& createAlertView(AlertViewOptions options) {
    Node& parent = options.parent ? *options.parent : LayerManager::alertLayer();
    // Both the parent and the last action are taken out before the options are moved into the box;
    // afterwards `options` may no longer hold them.
    const auto lastAction = options.btns.empty() ? nullptr : options.btns.back().action;
    auto made = Node::make<AlertView>(std::move(options));
    made->setAnchorPoint(anchor::CENTER);
    made->setPosition(parent.getCenter());
    // Its words are read before it is answered: the toasts and the floating windows stand aside from it.
    auto& alert = static_cast<AlertView&>(addInFront(std::move(made), 0, &parent));
    alert.setName("alert");
    if (alert.isSkipped() && lastAction) lastAction();
    return alert;
}

AlertView& confirm(Markup markup, std::function<void()> onConfirm, std::string silenceTag) {
    // This is read before the tag is moved away below. Without a tag it gives false rather than
    // absent, so the question is neither skipped nor offers the check box.
    const bool offersSilence = !silenceTag.empty();
    return createAlertView({.desc = std::move(markup),
                            .btns = {{}, {.action = std::move(onConfirm)}},
                            .alertTag = std::move(silenceTag),
                            .needCheckBox = offersSilence});
}

}  // namespace ui
