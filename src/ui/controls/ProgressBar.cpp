/*
 * Draws a bar filled by percentage, and a slider built on it. All filling ends in
 * `ProgressBar::fill`, which stores the percentage and sizes the bar, at once or step by step from
 * a tween. The slider keeps no percentage of its own: it reads the bar's, already clamped, to
 * place its thumb and to report.
 */
#include "ui/controls/ProgressBar.h"

#include "engine/Stage.h"
#include "ui/basics/Nodes.h"
#include "ui/text/Labels.h"

namespace {
constexpr float GROOVE_EDGE = 2;
constexpr int FILL_ACTION = 1;
constexpr int TEXT_SIZE = 16;
constexpr float SLIDER_HEIGHT = 32;
constexpr float SLIDER_GROOVE_HEIGHT = 14;
}  // namespace

ProgressBar::ProgressBar(const ProgressBarOptions& options)
    : NineSlice(options.track, options.size),
      bar_(ui::addChild(*this, ui::new9Spr(options.bar), {GROOVE_EDGE, GROOVE_EDGE}, anchor::BOTTOM_LEFT)),
      label_(addChild(ui::newStrokeLabel({}, TEXT_SIZE, ui::color::white))),
      upward_(options.upward) {
    label_.setOutline(ui::color::outline, 2);
    setPercentage(options.percentage);
}

void ProgressBar::setPercentage(double percentage, float seconds) {
    // Negative values and NaN both fail the comparison and give 0.
    const float to = percentage > 0 ? static_cast<float>(std::min(percentage, 100.0)) : 0;
    // A tween still running would overwrite the new value with its own steps, so it is stopped
    // even when the new value is set at once.
    bar_.stopActionByTag(FILL_ACTION);
    if (seconds <= 0) return fill(to);
    // Starts from what is shown now, even halfway through an earlier tween. From 20 to 80, a `way`
    // of 0.5 fills 50, and `getPercentage` returns such steps until the end.
    bar_.runAction(act::tween(seconds, [this, from = percentage_, to](float way) { fill(from + (to - from) * way); }),
                   FILL_ACTION);
}

void ProgressBar::setValue(int64_t value, int64_t total, float seconds) {
    // `100.0` keeps the fraction: 1 of 8 gives 12.5. The text keeps the real numbers, so 150 of
    // 100 is a full bar marked "150/100".
    setPercentage(total > 0 ? 100.0 * value / total : 100, seconds);
    setString(std::to_string(value) + "/" + std::to_string(total));
}

void ProgressBar::fill(float percentage) {
    percentage_ = percentage;
    bar_.setVisible(percentage > 0);
    // The groove's edge is left free on both sides: a bar 240 wide has 236 to fill, so 50 percent
    // is 118.
    const float width = getWidth() - 2 * GROOVE_EDGE, height = getHeight() - 2 * GROOVE_EDGE;
    if (upward_) {
        bar_.setContentSize(width, height * percentage / 100);
    } else {
        bar_.setContentSize(width * percentage / 100, height);
    }
    label_.setPosition(getCenter());
}

Slider::Slider(SliderOptions options)
    : options_(std::move(options)),
      bar_(addChild(ui::newProgress({.percentage = options_.percentage}))),
      thumb_(addChild(ui::newSpr("#common/sliderThumb.png"))) {
    setAnchorPoint(anchor::CENTER);
    // `onResize` works on the bar and the thumb, so the size is set only once both exist.
    setContentSize(options_.width, SLIDER_HEIGHT);
    // Serves the end and the cancelling of a touch alike, so `onRelease` follows a drag that was
    // broken off too.
    const auto release = [this](const Touch&) {
        if (options_.onRelease) options_.onRelease(getPercentage());
    };
    setTouchHandler({.began =
                         [this](const Touch& touch) {
                             follow(touch);
                             return true;
                         },
                     .moved =
                         [this](const Touch& touch) {
                             Stage::getInstance().captureTouch(*this);
                             follow(touch);
                         },
                     .ended = release,
                     .cancelled = release});
}

void Slider::setPercentage(float percentage) {
    bar_.setPercentage(percentage);
    // Reads the percentage back from the bar instead of using the argument, which keeps the thumb
    // on the groove when a drag goes past its end.
    thumb_.setPosition(getWidth() * getPercentage() / 100, getHeight() / 2);
}

bool Slider::hitTest(Vec2 world) const {
    // The thumb can be grabbed where it reaches beyond the slider's own box.
    return Node::hitTest(world) || thumb_.hitTest(world);
}

void Slider::onResize() {
    bar_.setContentSize(getWidth(), SLIDER_GROOVE_HEIGHT);
    bar_.setPosition(getCenter());
    // The percentage is unchanged, but the thumb's place depends on the width and has to be worked
    // out again.
    setPercentage(getPercentage());
}

void Slider::follow(const Touch& touch) {
    const float before = getPercentage();
    // A touch at x 60 on a slider 240 wide gives 25. Beyond the ends the bar clamps, so dragging
    // on out there changes nothing and reports nothing.
    setPercentage(100 * convertToNodeSpace(touch.location).x / getWidth());
    if (getPercentage() != before && options_.onChange) options_.onChange(getPercentage());
}

namespace ui {

std::unique_ptr<ProgressBar> newProgress(const ProgressBarOptions& options) {
    return Node::make<ProgressBar>(options);
}

std::unique_ptr<Slider> newSlider(SliderOptions options) {
    return Node::make<Slider>(std::move(options));
}

}  // namespace ui
