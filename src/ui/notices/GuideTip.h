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
    void addBubble(std::unique_ptr<Node> words);
    void addSpeech();
    void startCountDown(GuideCountDown& count);
    void countedDown(GuideCountDown& count);

    GuideTipOptions options_;
    Handle<Label> countLabel_;
    Deadline countDown_;
};

namespace ui {
/// The atlas of the hand's glow, which any panel may show as it opens.
constexpr const char* GUIDE_TIP_ATLAS = "allPlist/guideAni.plist";

std::unique_ptr<GuideTip> newGuideTip(GuideTipOptions options = {});

/// A small pointer on an emblem, a medal with its caption below. The hand hangs below and to the right of the spot it
/// points to, so it points at the medal's right rim and leaves the caption readable.
GuideTip& pointAtEmblem(Node& emblem, GuideTipOptions options = {});

/// A pointer on a button's right end, where the hand covers none of the caption.
GuideTip& pointAtRightEnd(Node& button, GuideTipOptions options = {});
}  // namespace ui
