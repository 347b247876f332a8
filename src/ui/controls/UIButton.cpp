#include "ui/controls/UIButton.h"

#include "base/Clock.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/ButtonKind.h"

namespace {
constexpr float PRESSED_SCALE = 0.95f;
/// Air on either side of a caption on a face without a frame of its own, or on none.
constexpr float CAPTION_MARGIN = 7;

/// How far in from its left and right edges a face keeps its caption, in the picture's pixels: past the opaque gilt
/// frame and its chamfered corners, with a little air so that the caption's outline stays off the frame.
struct FaceFrame {
    std::string_view pictures;  ///< a name, or the start of the names that share the frame
    float inset;
};
constexpr FaceFrame FACE_FRAMES[] = {
    {"#common/btn_", 10},  // the theme's faces: a 6 px rim, then the face's own fine line
};

float captionInset(std::string_view picture) {
    for (const FaceFrame& frame : FACE_FRAMES)
        if (picture.starts_with(frame.pictures)) return frame.inset;
    return CAPTION_MARGIN;
}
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
    if (getContentSize().empty()) {
        const Node& shown = label_.getString().empty() ? static_cast<Node&>(captionPicture_) : label_;
        setContentSize(shown.getWidth() + 2 * captionInset(pictures_.normal), shown.getHeight());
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
    label_.setString(isPicture ? "" : caption_);
    captionPicture_.setPicture(isPicture ? caption_ : "");
    onResize();
}

void UIButton::changeBtnImg(ButtonPictures pictures) {
    pictures_ = std::move(pictures);
    showPicture();
    onResize();
}

Rect UIButton::getCaptionRoom() const {
    // The face stretches between its corners, a third of the picture each, which keep their pixels until the button
    // is narrower than the two together and they are squeezed with the frame in them.
    const float corner = std::floor(face_.getSpriteFrame().size.width / 3);
    const float squeeze = corner > 0 && 2 * corner > getWidth() ? getWidth() / (2 * corner) : 1;
    const float inset = std::min(captionInset(pictures_.normal) * squeeze, getWidth() / 2);
    return {inset, 0, getWidth() - 2 * inset, getHeight()};
}

void UIButton::applyPlacement(const Placement& placement, Size size, TextAlign) {
    label_.setStyle(placement.restyled(label_.getStyle()));
    setContentSize(size.width > 0 ? size.width : getWidth(), size.height > 0 ? size.height : getHeight());
    onResize();
}

void UIButton::onResize() {
    face_.setContentSize(getContentSize());
    face_.setPosition(getCenter());
    label_.setPosition(getCenter());
    captionPicture_.setPosition(getCenter());
    ui::shrinkToFit(label_, getCaptionRoom().width);
}

void UIButton::release(const Touch& touch) {
    setPressed(false);
    if (!hitTest(touch.location) || Clock::ticksMs() < readyAtMs_) return;
    readyAtMs_ = Clock::ticksMs() + coolingMs_;
    simulateClick();
}

void UIButton::setPressed(bool pressed) {
    pressed_ = pressed;
    face_.setScale(pressed && shrinksWhenPressed_ ? PRESSED_SCALE : 1);
    showPicture();
}

void UIButton::showPicture() {
    const std::string& special = isEnabled() ? pictures_.pressed : pictures_.disabled;
    const std::string& picture = (pressed_ || !isEnabled()) && !special.empty() ? special : pictures_.normal;
    if (picture != face_.getPicture()) face_.setPicture(picture);
}
