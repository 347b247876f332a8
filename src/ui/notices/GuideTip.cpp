#include "ui/notices/GuideTip.h"

#include <fmt/format.h>
#include <algorithm>
#include <optional>

#include "base/Text.h"
#include "engine/Label.h"
#include "engine/Shapes.h"
#include "engine/SpriteFrameCache.h"
#include "engine/files/Atlas.h"
#include "runtime/Hook.h"
#include "runtime/screen/VisibleRect.h"
#include "ui/basics/Atlases.h"
#include "ui/basics/Colors.h"
#include "ui/controls/UIButton.h"
#include "ui/layout/ScreenRoom.h"
#include "ui/windows/BasePanel.h"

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

/// The sides tried for a bubble that keeps clear, after the one asked for: the other sides of the same height first,
/// then those above or below it.
constexpr int SIDES_NEAREST[6][5] = {{4, 2, 3, 5, 6}, {5, 1, 3, 4, 6}, {6, 2, 1, 5, 4},
                                     {1, 5, 6, 2, 3}, {2, 4, 6, 1, 3}, {3, 5, 4, 2, 1}};
/// How far, in the pointer's own measure, a bubble for which no side has room may move from its place on a side.
constexpr float SPEECH_REACH = 360;
/// Beside the hand a tail ends about this far from the spot, in the pointer's own measure; a bubble whose tail ends
/// farther off, having moved to find room, has its tail led on by a trail of dots to that distance.
constexpr float TAIL_END = 30;
constexpr float LEAD_FROM = 1.5f * TAIL_END;

/// Where the tip of a bubble's tail lies, unmirrored, as a share of its picture's size from the bottom left, as its
/// art says; a trail to the middle of a bubble whose art does not say still seems to leave from its edge.
Vec2 bubbleTailTip(const char* picture) {
    const SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    const std::optional<Vec2> tip = frames.marksOf(picture).tailTip;
    const Size size = frames.findFrame(std::string_view(picture).substr(1)).size;
    if (!tip || size.empty()) return {0.5f, 0.5f};
    return {tip->x / size.width, 1 - tip->y / size.height};
}

const BubblePlacement& placementOf(int dir) {
    return BUBBLES[std::clamp<int>(dir, 1, std::size(BUBBLES)) - 1];
}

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
    if (options_.keepsClear && speech_) {
        whileOnScreen([this] {
            keepSpeechClear();
            return ScreenRoom::getInstance().afterArranging([this] { keepSpeechClear(); });
        });
        // A pointer that its owner moves after its first look (one that follows a row's button) looks again from
        // where it stands: a bubble that found its room from the pointer's first place would be carried off with it.
        scheduleUpdate([this](float) {
            if (isOnScreen() && convertToWorldSpace(getCenter()).distanceTo(clearedFrom_) > 0.5f) keepSpeechClear();
        });
    }
}

bool GuideTip::onTouchBegan(const Touch&) {
    removeFromParent();
    return false;
}

namespace {

/// Any panel may point at its button as it opens (the daily instances' "点击开始挑战"), and none names the glow's
/// atlas.
const ui::AtlasOfAnyPanel GLOW_ATLAS{ui::GUIDE_TIP_ATLAS};

}  // namespace

void GuideTip::addGlow() {
    constexpr int FRAMES = 7;
    ui::usePlist(*this, ui::GUIDE_TIP_ATLAS);
    std::vector<std::string> pictures;
    for (int frame = 1; frame <= FRAMES; ++frame) pictures.push_back(fmt::format("#guide01/{:05}.png", frame));
    auto& glow = ui::addCentered(*this, ui::newAnimation(pictures, 0.18f));
    glow.setAdditive(true);
    glow.setName(ui::GUIDE_LIGHT);
}

void GuideTip::addRings() {
    for (const Ring& ring : RINGS) {
        auto& light = ui::addChild(*this, ui::newSpr("#common/guidescale.png"), getCenter() + Vec2{1.3, -4.8});
        light.setAdditive(true);
        light.setName(ui::GUIDE_LIGHT);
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

Node& GuideTip::addBubble(std::unique_ptr<Node> words, int dir, Vec2 offset) {
    const BubblePlacement& placement = placementOf(dir);
    auto& bubble = ui::addChild(*this, ui::newSpr(placement.picture), placement.position + offset, anchor::LEFT);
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
    return bubble;
}

void GuideTip::addSpeech() {
    showSpeech(options_.dir, options_.bubbleOffset);
}

void GuideTip::showSpeech(int dir, Vec2 offset) {
    ui::removeSelf(speech_);
    std::unique_ptr<Node> words;
    if (options_.yueka) {
        words = ui::newHtmlLabel(
            HtmlUtil::escape(options_.say),
            {.width = RICH_TEXT_WIDTH, .fontSize = FONT_SIZE, .color = ui::color::white, .outline = true});
    } else {
        auto label = ui::newLabel(options_.say, FONT_SIZE, ui::color::white);
        label->setOutline({0, 0, 0, 80});
        words = std::move(label);
    }
    speech_ = addBubble(std::move(words), dir, offset);
    speechDir_ = dir;
    speechOffset_ = offset;
    leadTail();
}

Vec2 GuideTip::tailTip() const {
    if (!speech_) return getCenter();
    const BubblePlacement& placement = placementOf(speechDir_);
    const Size size = speech_->getContentSize();
    const Vec2 tip = bubbleTailTip(placement.picture);
    const Vec2 share{placement.flippedX ? 1 - tip.x : tip.x, placement.flippedY ? 1 - tip.y : tip.y};
    return speech_->getPosition() + Vec2(size.width * share.x, size.height * (share.y - 0.5f));
}

/// The trail runs beneath the bubble and the hand, so that where the way to the hand crosses the bubble it seems to
/// leave from the bubble's edge. Its node's size is the box of its dots. A bubble that a caller moves itself
/// (`bubbleOffset`) stands where its tail points at what is meant, and gets none.
void GuideTip::leadTail() {
    constexpr float STEP = 11, DOT = 2.2f, RIM = 3.4f;
    ui::removeSelf(lead_);
    if (!options_.keepsClear) return;
    const Vec2 from = tailTip(), spot = getCenter();
    const float length = from.distanceTo(spot);
    if (length <= LEAD_FROM) return;
    const Vec2 step = (spot - from) / length;
    std::vector<Vec2> dots;
    for (float along = STEP / 2; along <= length - TAIL_END; along += STEP) dots.push_back(from + step * along);
    if (dots.empty()) return;
    const Vec2 end = dots.back();
    const Vec2 corner = Vec2(std::min(from.x, end.x), std::min(from.y, end.y)) - Vec2(RIM, RIM);
    auto trail = DrawNode::create();
    for (const Vec2 dot : dots) {
        trail->drawDot(dot - corner, RIM, ui::color::outline);
        trail->drawDot(dot - corner, DOT, ui::color::def);
    }
    trail->setContentSize({std::abs(end.x - from.x) + 2 * RIM, std::abs(end.y - from.y) + 2 * RIM});
    trail->setName("guideLead");
    lead_ = ui::addChild(*this, std::move(trail), corner, anchor::BOTTOM_LEFT, -1);
}

Rect GuideTip::speechBoxAt(int dir, Vec2 offset) const {
    const BubblePlacement& placement = placementOf(dir);
    const Size size = ui::newSpr(placement.picture)->getContentSize();
    const Vec2 corner = placement.position + offset - Vec2(0, size.height / 2);
    const Vec2 low = convertToWorldSpace(corner), high = convertToWorldSpace(corner + Vec2(size.width, size.height));
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x), std::abs(high.y - low.y)};
}

/// The part that holds the spot the hand points at may be covered; nothing else that the screen keeps clear, nor what
/// it points at. Of the sides, the one asked for first and then those nearest it, the first with room beside the hand
/// is taken; where none has, the one that moves least to find room within reach.
void GuideTip::keepSpeechClear() {
    if (!speech_ || !isOnScreen()) return;
    const Vec2 spot = convertToWorldSpace(getCenter());
    clearedFrom_ = spot;
    std::vector<Rect> around;
    for (const Rect& box : ScreenRoom::getInstance().occupied())
        if (!box.contains(spot)) around.push_back(box);
    if (options_.target && options_.target->isShown()) around.push_back(options_.target->getWorldBox());
    Rect bounds = VisibleRect::getVisibleRect();
    // A pointer on a panel keeps its bubble on it: past the panel's edge it would lie over the screen around it.
    for (const Node* node = getParent(); node; node = node->getParent()) {
        if (!dynamic_cast<const BasePanel*>(node)) continue;
        bounds = bounds.intersection(node->getWorldBox());
        break;
    }
    const int asked = std::clamp<int>(options_.dir, 1, std::size(BUBBLES));
    std::vector<int> sides{asked};
    sides.insert(sides.end(), std::begin(SIDES_NEAREST[asked - 1]), std::end(SIDES_NEAREST[asked - 1]));
    // The pointer's own measure in world space, which the visible screen may scale.
    const float scale = convertToWorldSpace({1, 0}).distanceTo(convertToWorldSpace({0, 0}));
    struct Choice {
        int side;
        Vec2 offset;
        float moved;
    };
    std::optional<Choice> best;
    for (const int side : sides) {
        const Rect wish = speechBoxAt(side, options_.bubbleOffset);
        const auto room = ScreenRoom::findRoom(wish, bounds, around, SPEECH_REACH * scale);
        if (!room) continue;
        const float moved = room->origin().distanceTo(wish.origin());
        if (!best || moved < best->moved)
            best = Choice{side, options_.bubbleOffset + (room->origin() - wish.origin()) / scale, moved};
        if (moved == 0) break;
    }
    const Choice choice = best.value_or(Choice{asked, options_.bubbleOffset, 0});
    if (choice.side != speechDir_ || choice.offset.distanceTo(speechOffset_) > 0.5f)
        showSpeech(choice.side, choice.offset);
}

void GuideTip::startCountDown(GuideCountDown& count) {
    if (!count.noLabel) {
        auto label = ui::newLabel(countDownText(count, count.cdTime), FONT_SIZE, ui::color::white);
        countLabel_ = *label;
        addBubble(std::move(label), options_.dir, options_.bubbleOffset);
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

GuideTip& ui::pointAtCell(Node& cell, GuideTipOptions options, float raise) {
    // Above whatever the cell draws of itself, which may come after its first children.
    constexpr int OVER_THE_CELL = 20;
    return ui::addChild(cell, newGuideTip(std::move(options)), cell.getCenter() + Vec2(0, raise), anchor::CENTER,
                        OVER_THE_CELL);
}

Vec2 ui::rightEndSpot(Node& button) {
    // The hand reaches 26 pixels left of the spot it points to, which a button's margin of about 20 mostly hides; the
    // caption of a narrow button comes nearer its end, so there the spot moves on until the hand clears the caption.
    constexpr float HAND_REACH = 26, BEYOND_THE_END = 6;
    const Size size = button.getContentSize();
    float spot = size.width + BEYOND_THE_END;
    if (auto* captioned = dynamic_cast<UIButton*>(&button)) {
        const Rect caption = captioned->getLabel().getWorldBox();
        if (!caption.empty()) spot = std::max(spot, button.convertToNodeSpace({caption.right(), 0}).x + HAND_REACH);
    }
    return {spot, size.height / 2};
}

Vec2 ui::bubbleLeftOf(Node& button) {
    // A bubble left of the hand ends this far left of the spot; it keeps this gap from the button.
    constexpr float BUBBLE_REACH = 25, GAP = 10;
    return {-(rightEndSpot(button).x - BUBBLE_REACH + GAP), 0};
}

GuideTip& ui::pointAtRightEnd(Node& button, GuideTipOptions options) {
    return ui::addChild(button, newGuideTip(std::move(options)), rightEndSpot(button), anchor::CENTER);
}
