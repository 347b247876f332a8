/*
 * Builds the common frame of a side panel and slides it between full view and a state where only
 * its tab is left at the screen's edge. The fold button and the tab both call moveAction, which
 * starts the slide and, when its time is up, settles which parts are visible. `folded_` tells the
 * last settled state, `sliding_` blocks requests in between, and `slide_` holds the shift already
 * applied to the position. Starting folded and refitting after a screen change use the same shift,
 * but at once.
 */
#include "features/crossServer/KuafuCopyBaseView.h"

#include "engine/Stage.h"
#include "ui/basics/Atlases.h"
#include "ui/basics/Nodes.h"
#include "ui/controls/Buttons.h"
#include "ui/controls/UIButton.h"
#include "ui/windows/PanelOpener.h"

namespace {

// Tags the movement; the action that ends a fold takes the next number, so stopping a slide by
// this tag leaves that ending in place.
constexpr int SLIDE_TAG = 998;
constexpr float SLIDE_SECONDS = 1;
constexpr float HEADING_BELOW_TOP = 20, CORNER_INSET = 24;
constexpr int TAB_FONT_SIZE = 22;
// The background lies under children of order 0 and the tab above them, whatever the order in
// which they are added.
constexpr int FRAME_Z = -1, TAB_Z = 10;
constexpr float TAB_HEIGHT = 120;

}  // namespace

KuafuCopyBaseView::KuafuCopyBaseView(CrossHudOptions options) : FbBaseView({.size = options.size}), options_(options) {
    ui::usePlist(*this, "boss");
    setTouches(Touches::Inside);
}

PanelRules KuafuCopyBaseView::rules(float belowTop) {
    PanelRules rules = FbBaseView::rules(belowTop);
    // Replaces the atlas list that the base rules bring instead of adding to it.
    rules.atlases = {ATLAS};
    return rules;
}

void KuafuCopyBaseView::init() {
    const float width = getWidth(), height = getHeight();
    ui::addChild(*this, ui::new9Spr("#common/smllbg1.png", {width, height}), {0, 0}, anchor::BOTTOM_LEFT, FRAME_Z);
    ui::addChild(*this, ui::newSpr("#common/copyinfo.png"), {width / 2, height - HEADING_BELOW_TOP}, anchor::CENTER);

    const Vec2 corner{width - CORNER_INSET, height - CORNER_INSET};
    const auto fold = [this] { moveAction(false); };
    // With `Never` neither branch runs and no button is made; the tab is still built, and
    // moveAction still works when called from code.
    if (options_.fold == CrossHudOptions::Fold::Round) {
        auto& round =
            ui::addChild(*this,
                         ui::newButton({.pictures = {"#boss/yuanbtn1.png", "#boss/yuanbtn2.png", "#boss/yuanbtn2.png"},
                                        .onClick = fold}),
                         corner, anchor::CENTER);
        round.setName("foldBtn");
        ui::addCentered(round, ui::newSpr("#common/rocket.png"));
    } else if (options_.fold == CrossHudOptions::Fold::Arrow) {
        ui::addChild(*this,
                     ui::newButton({.pictures = {"#mainui/mainui_arrowbtn1.png", "#mainui/mainui_arrowbtn2.png"},
                                    .onClick = fold}),
                     corner, anchor::CENTER)
            .setName("foldBtn");
    }

    // At the right edge, which is the screen's left edge once the rest has slid away.
    tab_ = ui::addChild(
        *this,
        ui::newButton({.pictures = {"#common/main_normal.png", "#common/main_pressed.png", "#common/main_disabled.png"},
                       .caption = "任\n务\n追\n踪",
                       .size = {TAB_WIDTH, TAB_HEIGHT},
                       .fontSize = TAB_FONT_SIZE,
                       .onClick = [this] { moveAction(true); }}),
        {width - TAB_WIDTH / 2, height / 2}, anchor::CENTER, TAB_Z);
    tab_->setName("taskTab");
    tab_->setVisibleEnable(false);
    // After the panel takes the screen's scale as it enters, which the slide away follows; and again when the screen
    // changes while it is folded.
    addEnterListener([this] { foldAtStart(); });
    // The folded shift depends on the panel's scale, so it is worked out anew. A panel in view has
    // shift 0 and needs nothing, and one on the move is left to its slide.
    Stage::getInstance().visibleRectChanged.connect(*this, [this] {
        if (folded_ && !sliding_) slideTo(foldedOffset(), 0);
    });
}

void KuafuCopyBaseView::foldAtStart() {
    // Entering again while folded must not fold twice. A panel that was brought back has shift 0
    // again, so it folds anew the next time it enters.
    if (!options_.startsFolded || folded_ || slide_ != 0) return;
    folded_ = true;
    slideTo(foldedOffset(), 0);
    showContent(false);
    tab_->setVisibleEnable(true);
}

void KuafuCopyBaseView::moveAction(bool show) {
    // A tap while it slides changes nothing; so does one that asks for what is there.
    if (sliding_ || show != folded_) return;
    // Coming back, the content is made visible before the slide so that it is seen moving in.
    // Going away, it stays visible until the slide is over, and only then does the tab take its
    // place.
    if (show) {
        tab_->setVisibleEnable(false);
        showContent(true);
    }
    sliding_ = true;
    slideTo(show ? 0 : foldedOffset(), SLIDE_SECONDS);
    // Waits as long as the slide lasts. `folded_` changes only here, so until then it still tells
    // the state the slide started from.
    runAction(act::sequence(act::delay(SLIDE_SECONDS), act::call([this, show] {
                                sliding_ = false;
                                folded_ = !show;
                                if (show) return;
                                showContent(false);
                                tab_->setVisibleEnable(true);
                            })),
              SLIDE_TAG + 1);
}

// Negative, as the panel moves left. At width 288 and scale 1 it is 40 - 288 = -248, which leaves
// the 40 units of the tab on the screen; at scale 0.5 it is -124.
float KuafuCopyBaseView::foldedOffset() const {
    // In its parent's units: below 1280 the panel is drawn smaller with the screen's parts, and a full width's slide
    // took its tab off the screen.
    return (TAB_WIDTH - getWidth()) * getScaleX();
}

void KuafuCopyBaseView::slideTo(float to, float seconds) {
    // Each step adds only the difference from the shift already applied, so a position set by
    // others meanwhile is kept. From 0 to -248, the half-way step moves by -124 and the last by
    // another -124.
    const auto slide = [this, from = slide_, to](float fraction) {
        const float next = std::lerp(from, to, fraction);
        setPositionX(getPositionX() + next - std::exchange(slide_, next));
    };
    if (seconds <= 0) return slide(1);
    stopActionByTag(SLIDE_TAG);
    runAction(act::tween(seconds, slide), SLIDE_TAG);
}

// Goes over all children, those a derived panel added included. Showing turns each of them on,
// whatever its visibility was before; the tab is switched by the callers.
void KuafuCopyBaseView::showContent(bool shown) {
    for (Node* child : getChildren()) {
        if (child != tab_.get()) child->setVisible(shown);
    }
}
