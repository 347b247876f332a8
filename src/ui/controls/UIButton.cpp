/*
 * Draws a button as a stretched face with a caption on it and turns touches into clicks. Touches
 * go through setPressed(), which scales the face and lets showPicture() choose its picture from
 * the pressed and enabled states; a touch that ends on the button goes on to release(), which
 * applies the cooling time and runs the handler. Changes of caption, picture or placement end in
 * onResize(), which lays out the face and caption again.
 */
#include "ui/controls/UIButton.h"

#include "base/Clock.h"
#include "ui/basics/FaceFrames.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/ButtonKind.h"

namespace {
constexpr float PRESSED_SCALE = 0.95f;
}  // namespace

UIButton::UIButton(ButtonOptions options)
    : pictures_(std::move(options.pictures)),
      onClick_(std::move(options.onClick)),
      face_(addChild(ui::new9Spr(pictures_.normal), -1)),
      label_(face_.addChild(ui::newStrokeLabel({}, options.fontSize, options.color))),
      captionPicture_(face_.addChild(ui::newSpr({}))),
      shrinksWhenPressed_(options.shrinksWhenPressed) {
    setAnchorPoint(anchor::CENTER);
    setContentSize(options.size.empty() ? face_.getContentSize() : options.size);
    setString(std::move(options.caption));
    // Neither a size nor a picture gave one, so the caption does: words 60 wide with an inset of
    // 10 make a button 80 wide. The caption has to be set by now.
    if (getContentSize().empty()) {
        const Node& shown = getCaption();
        setContentSize(shown.getWidth() + 2 * ui::captionInset(pictures_.normal), shown.getHeight());
    }
    setTouchHandler({.began =
                         [this](const Touch&) {
                             setPressed(true);
                             return true;
                         },
                     .moved = [this](const Touch& touch) { setPressed(hitTest(touch.location)); },
                     .ended = [this](const Touch& touch) { release(touch); },
                     .cancelled = [this](const Touch&) { setPressed(false); }});
}

UIButton& UIButton::onClick(std::function<void()> handler) {
    onClick_ = std::move(handler);
    return *this;
}

void UIButton::simulateClick() {
    // A copy, since a handler may replace itself.
    if (const auto handler = onClick_) handler();
}

UIButton& UIButton::setCoolingTime(float seconds) {
    coolingMs_ = std::lround(seconds * 1000);
    return *this;
}

UIButton& UIButton::kind(ButtonKind kind) {
    kind_ = kind;
    return *this;
}

UIButton& UIButton::leadsToAView() {
    return kind(ButtonKind::ShowsAView);
}

UIButton& UIButton::concernsAnotherPlayer() {
    needsAnotherPlayer_ = true;
    return *this;
}

void UIButton::enable(bool enabled) {
    // Comes before setPressed(), whose showPicture() reads the enabled state to choose the
    // picture.
    setTouchEnabled(enabled);
    setPressed(false);
}

void UIButton::setGrey(bool grey) {
    setGreyEffect(grey);
    enable(!grey);
}

void UIButton::setVisibleEnable(bool shown) {
    setVisible(shown);
    enable(shown);
}

void UIButton::setString(std::string caption) {
    caption_ = std::move(caption);
    const bool isPicture = caption_.ends_with(".png");
    // One of the two is always emptied: getCaption() tells words from a picture by whether the
    // label is empty.
    label_.setString(isPicture ? "" : caption_);
    captionPicture_.setPicture(isPicture ? caption_ : "");
    onResize();
}

void UIButton::changeBtnImg(ButtonPictures pictures) {
    pictures_ = std::move(pictures);
    showPicture();
    onResize();
}

void UIButton::applyPlacement(const Placement& placement, Size size, TextAlign) {
    label_.setStyle(placement.restyled(label_.getStyle()));
    setContentSize(size.width > 0 ? size.width : getWidth(), size.height > 0 ? size.height : getHeight());
    onResize();
}

void UIButton::onResize() {
    // The face takes its size first, since the captions are fitted to it. They are its children,
    // yet the button's centre serves them too, as both sizes are equal.
    face_.setContentSize(getContentSize());
    face_.setPosition(getCenter());
    label_.setPosition(getCenter());
    captionPicture_.setPosition(getCenter());
    ui::fitCaption(label_, face_);
    ui::fitCaption(captionPicture_, face_);
}

void UIButton::release(const Touch& touch) {
    setPressed(false);
    if (!hitTest(touch.location) || Clock::ticksMs() < readyAtMs_) return;
    // Set before the handler runs, and no member is touched after it. With 500 ms of cooling, a
    // click at 10000 makes release() ignore those before 10500; simulateClick() called directly
    // neither checks nor starts the cooling.
    readyAtMs_ = Clock::ticksMs() + coolingMs_;
    simulateClick();
}

void UIButton::setPressed(bool pressed) {
    pressed_ = pressed;
    face_.setScale(pressed && shrinksWhenPressed_ ? PRESSED_SCALE : 1);
    showPicture();
}

void UIButton::showPicture() {
    // Being disabled outranks being pressed, and a special picture left empty falls back to the
    // normal one.
    const std::string& special = isEnabled() ? pictures_.pressed : pictures_.disabled;
    const std::string& picture = (pressed_ || !isEnabled()) && !special.empty() ? special : pictures_.normal;
    if (picture != face_.getPicture()) face_.setPicture(picture);
}
