#pragma once

#include "runtime/time/Deadline.h"
#include "ui/windows/BaseLayer.h"

struct GuideCountDown {
    int64_t cdTime = 5;
    std::string cdText;    ///< follows the number
    bool noLabel = false;  ///< counts unseen
    std::function<void()> cbFunc;
};

struct GuideTipOptions {
    /// Where the bubble stands: 1 lower right, 2 right, 3 upper right, 4 lower left, 5 left, 6 upper left.
    int dir = 2;
    /// Moves the bubble from its place beside the hand, so that it may stand apart where beside the hand it would cover
    /// what the hand points at, or its neighbours.
    Vec2 bubbleOffset{};
    std::string say;     ///< empty: no bubble
    bool yueka = false;  ///< the month card's bubble: `say` wraps, with an outline
    /// When the count ends, its action runs and the pointer goes.
    std::optional<GuideCountDown> cdInfo;
    /// Any touch removes the pointer, and goes on to what it was meant for.
    bool isTouchEnable = false;
    /// The bubble stands on the side of the hand where the screen has room (`ScreenRoom`), and on a panel within the
    /// panel: clear of the screen's icons and boxes and of the floating windows, though it may cover the part that
    /// holds the spot the hand points at. It looks again whenever the screen is arranged; where no side has room it
    /// moves as little as it must, and beyond its reach it stays on the side asked for. A bubble so moved that its
    /// tail ends far from the spot has the tail led on to the spot by a trail of dots.
    bool keepsClear = false;
    /// What the hand points at, which a bubble that keeps clear never covers either, though it may cover the part
    /// around it: the icon, or the words of a line.
    Handle<Node> target;
    bool noBigLight = false;
    bool noGesture = false;
    bool gestureFlippedX = false;
};

/// The tapping hand in rings of light, with a speech bubble. It is anchored at the spot that it points to:
///     ui::addCentered(button, ui::newGuideTip({.say = "点击领取"}));
class GuideTip : public BaseLayer {
public:
    explicit GuideTip(GuideTipOptions options = {});

protected:
    void build() override;
    void onExit() override { countDown_.stop(); }
    bool onTouchBegan(const Touch&) override;

private:
    void addGlow();
    void addRings();
    void addHand();
    Node& addBubble(std::unique_ptr<Node> words, int dir, Vec2 offset);
    void addSpeech();
    void showSpeech(int dir, Vec2 offset);
    /// Where the bubble's tail ends, in this node.
    Vec2 tailTip() const;
    void leadTail();
    /// The world box of the bubble on that side, moved by that much in this node.
    Rect speechBoxAt(int dir, Vec2 offset) const;
    void keepSpeechClear();
    void startCountDown(GuideCountDown& count);
    void countedDown(GuideCountDown& count);

    GuideTipOptions options_;
    Handle<Label> countLabel_;
    Handle<Node> speech_;
    Handle<Node> lead_;  ///< the trail from a bubble that stands apart to the hand
    int speechDir_ = 0;
    Vec2 speechOffset_{};
    Vec2 clearedFrom_{};  ///< the spot, in world space, of the last look for room
    Deadline countDown_;
};

namespace ui {
/// The atlas of the hand's glow, which any panel may show as it opens.
constexpr const char* GUIDE_TIP_ATLAS = "allPlist/guideAni.plist";
/// The name of the guide's glow and rings, light added to what lies below them, which they hide nothing of.
constexpr const char* GUIDE_LIGHT = "guideLight";

std::unique_ptr<GuideTip> newGuideTip(GuideTipOptions options = {});

/// A small pointer on an emblem, a medal with its caption below. The hand hangs below and to the right of the spot it
/// points to, so it points at the medal's right rim and leaves the caption readable.
GuideTip& pointAtEmblem(Node& emblem, GuideTipOptions options = {});

/// A pointer on an item's cell or a chest: drawn over the cell's own pictures (its frame, count, lock and glow) and
/// `raise` above its middle, so that the caption below the cell, which often overlaps its foot, stays clear.
GuideTip& pointAtCell(Node& cell, GuideTipOptions options = {}, float raise = 0);

/// A pointer on a button's right end, where the hand covers none of the caption.
GuideTip& pointAtRightEnd(Node& button, GuideTipOptions options = {});
/// Where `pointAtRightEnd` points, in the button: a bubble that must stand clear of the button is placed from it.
Vec2 rightEndSpot(Node& button);
/// The offset that stands the bubble of a pointer on the button's right end left of the button (`dir` 5), where beside
/// the hand it would cover the caption.
Vec2 bubbleLeftOf(Node& button);
}  // namespace ui
