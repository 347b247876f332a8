#include "ui/notices/GuideTip.h"

#include <fmt/format.h>
#include <algorithm>

#include "base/Text.h"
#include "engine/Label.h"
#include "runtime/Hook.h"
#include "ui/basics/Atlases.h"
#include "ui/controls/UIButton.h"

namespace {

constexpr int FONT_SIZE = 18;
constexpr float RICH_TEXT_WIDTH = 140;
constexpr float TEXT_MARGIN = 16;

struct BubblePlacement {
    const char* picture;
    bool flippedX, flippedY;
    Vec2 position, textPosition;
};

constexpr const char* TAIL_DOWN = "#common/guidetalkdown.png";
constexpr const char* TAIL_LEFT = "#common/guidetalkleft.png";
constexpr BubblePlacement BUBBLES[] = {
    {TAIL_DOWN, false, true, {85, 35}, {20, 30}},     // lower right
    {TAIL_LEFT, false, false, {125, 100}, {50, 30}},  // right
    {TAIL_DOWN, false, false, {85, 155}, {20, 63}},   // upper right
    {TAIL_DOWN, true, true, {-65, 45}, {20, 35}},     // lower left
    {TAIL_LEFT, true, false, {-145, 100}, {20, 30}},  // left
    {TAIL_DOWN, true, false, {-75, 150}, {20, 72}},   // upper left
};

struct Ring {
    float scale, rotation, lag, shrinkSeconds;
};

constexpr Ring RINGS[] = {{1, 0, 0, 1}, {0.9f, 0, 0, 1}, {1, 20, 0.4f, 0.6f}, {0.9f, 20, 0.4f, 0.6f}};

std::string countDownText(const GuideCountDown& count, int64_t secondsLeft) {
    return text::number(secondsLeft) + count.cdText;
}

Action pulseOf(const Ring& ring) {
    constexpr float REST = 1.5f, RING_DELAY = 0.45f, FADE_IN = 0.2f;
    return act::repeatForever(act::sequence(act::delay(ring.lag + REST), act::fadeOut(0), act::delay(RING_DELAY),
                                            act::scaleTo(0, ring.scale), act::fadeIn(FADE_IN),
                                            act::scaleTo(ring.shrinkSeconds, 0)));
}

}  // namespace

GuideTip::GuideTip(GuideTipOptions options)
    : BaseLayer({.size = {200, 200},
                 .touches = options.isTouchEnable ? Touches::Everywhere : Touches::None,
                 .swallow = false}),
      options_(std::move(options)) {
    setAnchorPoint(anchor::CENTER);
    setName("guideTip");
}

void GuideTip::build() {
    addGlow();
    if (!options_.noBigLight) addRings();
    if (!options_.noGesture) addHand();
    if (!options_.say.empty()) addSpeech();
    if (options_.cdInfo) startCountDown(*options_.cdInfo);
}

bool GuideTip::onTouchBegan(const Touch&) {
    removeFromParent();
    return false;
}

void GuideTip::addGlow() {
    constexpr int FRAMES = 7;
    ui::usePlist(*this, ui::GUIDE_TIP_ATLAS);
    std::vector<std::string> pictures;
    for (int frame = 1; frame <= FRAMES; ++frame) pictures.push_back(fmt::format("#guide01/{:05}.png", frame));
    ui::addCentered(*this, ui::newAnimation(pictures, 0.18f)).setAdditive(true);
}

void GuideTip::addRings() {
    for (const Ring& ring : RINGS) {
        auto& light = ui::addChild(*this, ui::newSpr("#common/guidescale.png"), getCenter() + Vec2{1.3, -4.8});
        light.setAdditive(true);
        light.setScale(0);
        light.setOpacity(0);
        light.setRotation(ring.rotation);
        light.runAction(pulseOf(ring));
    }
}

void GuideTip::addHand() {
    constexpr float PRESS_SECONDS = 0.6f;
    auto& hand = ui::addChild(*this, ui::newSpr("#common/guidegesture.png"), {110, 80});
    hand.setFlippedX(options_.gestureFlippedX);
    hand.runAction(act::repeatForever(
        act::sequence(act::parallel(act::fadeTo(PRESS_SECONDS, 128), act::scaleTo(PRESS_SECONDS, 0.8f)),
                      act::fadeTo(0, 255), act::scaleTo(0, 1))));
}

void GuideTip::addBubble(std::unique_ptr<Node> words) {
    const BubblePlacement& placement = BUBBLES[std::clamp<int>(options_.dir, 1, std::size(BUBBLES)) - 1];
    auto& bubble =
        ui::addChild(*this, ui::newSpr(placement.picture), placement.position + options_.bubbleOffset, anchor::LEFT);
    bubble.setFlippedX(placement.flippedX);
    bubble.setFlippedY(placement.flippedY);
    const float room = bubble.getWidth() - placement.textPosition.x - TEXT_MARGIN;
    // A plain text too long for one line wraps, and shrinks only as far as the bubble's height asks: shrunk to one
    // line, a hint of twenty characters could not be read.
    auto* label = dynamic_cast<Label*>(words.get());
    if (label && label->getWidth() > room) {
        label->setDimensions(room);
        const float height =
            2 * std::min(placement.textPosition.y, bubble.getHeight() - placement.textPosition.y) - TEXT_MARGIN / 2;
        label->setScale(std::min(1.f, height / label->getHeight()));
    } else {
        ui::shrinkToFit(*words, room);
    }
    ui::addChild(bubble, std::move(words), placement.textPosition, anchor::LEFT);
}

void GuideTip::addSpeech() {
    if (options_.yueka) {
        return addBubble(ui::newHtmlLabel(
            HtmlUtil::escape(options_.say),
            {.width = RICH_TEXT_WIDTH, .fontSize = FONT_SIZE, .color = ui::color::white, .outline = true}));
    }
    auto label = ui::newLabel(options_.say, FONT_SIZE, ui::color::white);
    label->setOutline({0, 0, 0, 80});
    addBubble(std::move(label));
}

void GuideTip::startCountDown(GuideCountDown& count) {
    if (!count.noLabel) {
        auto label = ui::newLabel(countDownText(count, count.cdTime), FONT_SIZE, ui::color::white);
        countLabel_ = *label;
        addBubble(std::move(label));
    }
    // The count is a part of the options, which live as long as the pointer.
    countDown_.lasting(static_cast<double>(count.cdTime),
                       {.onSecond =
                            [this, &count](int64_t left) {
                                if (countLabel_) countLabel_->setString(countDownText(count, left));
                            },
                        .onEnd = [this, &count] { countedDown(count); }});
}

void GuideTip::countedDown(GuideCountDown& count) {
    // The action may well destroy a pointer that was never shown, so nothing follows it.
    const auto action = std::move(count.cbFunc);
    removeFromParent();
    callHook(action);
}

std::unique_ptr<GuideTip> ui::newGuideTip(GuideTipOptions options) {
    return Node::make<GuideTip>(std::move(options));
}

GuideTip& ui::pointAtEmblem(Node& emblem, GuideTipOptions options) {
    constexpr float SCALE = 0.6f;
    constexpr Vec2 RIM{0.85f, 0.55f};  // of the emblem's size
    const Size size = emblem.getContentSize();
    auto& tip = ui::addChild(emblem, newGuideTip(std::move(options)), {size.width * RIM.x, size.height * RIM.y});
    tip.setScale(SCALE);
    return tip;
}

GuideTip& ui::pointAtRightEnd(Node& button, GuideTipOptions options) {
    // The hand reaches 26 pixels left of the spot it points to, which a button's margin of about 20 mostly hides; the
    // caption of a narrow button comes nearer its end, so there the spot moves on until the hand clears the caption.
    constexpr float HAND_REACH = 26, BEYOND_THE_END = 6;
    const Size size = button.getContentSize();
    float spot = size.width + BEYOND_THE_END;
    if (auto* captioned = dynamic_cast<UIButton*>(&button)) {
        const Rect caption = captioned->getLabel().getWorldBox();
        if (!caption.empty()) spot = std::max(spot, button.convertToNodeSpace({caption.right(), 0}).x + HAND_REACH);
    }
    return ui::addChild(button, newGuideTip(std::move(options)), {spot, size.height / 2}, anchor::CENTER);
}
