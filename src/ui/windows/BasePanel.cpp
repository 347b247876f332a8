/*
 * Draws a window's frame, background, title and close button around the content of a view. The
 * constructor adds these parts once and keeps references to them; `onResize` arranges them for the
 * current size. The frame lies far below the content and the title far above it, which leaves the
 * z orders between for subclasses. Full windows also run `CoveredPanels::apply` when they enter
 * and leave, so that panels hidden beneath them are kept up to date.
 */
#include "ui/windows/BasePanel.h"

#include "ui/controls/Buttons.h"
#include "ui/windows/CoveredPanels.h"
#include "ui/windows/PanelReadsAhead.h"

namespace {

constexpr Size WINDOW_SIZE{960, 600};
constexpr Size DIALOG_SIZE{501, 290};
constexpr float EDGE = 16;
constexpr float TITLE_BAND = 56;
constexpr float TITLE_DROP = 24;
constexpr float CLOSE_INSET = 26;
constexpr float TITLE_BAR_SHARE = 0.6f;
constexpr int FRAME_Z = -100;
constexpr int TITLE_Z = 200;
constexpr uint8_t DIM_OPACITY = 120;

constexpr const char* TITLE_BAR = "#common/titleBg.png";

const char* frameOf(int style) {
    switch (style) {
        case 1: return "#common/panel1.png";
        case 2: return "#common/panel2.png";
        case 5: return "#common/panel5.png";
        // Styles 3, 4 and 6 end up here, as does a number outside the known range.
        default: return "#common/panel3.png";
    }
}

std::unique_ptr<Label> newTitleLabel() {
    return ui::newStrokeLabel({}, ui::FONT_SIZE, ui::color::def);
}

}  // namespace

BasePanel::BasePanel(const WindowOptions& options)
    : BaseLayer({.layout = options.layout, .touches = options.modal ? Touches::Everywhere : Touches::Inside}),
      frame_(addChild(ui::new9Spr(frameOf(options.style)), FRAME_Z)),
      background_(addChild(ui::newSpr(options.bgImg), FRAME_Z)),
      titleBar_(addChild(ui::newSpr(TITLE_BAR), TITLE_Z)),
      titleLabel_(addChild(newTitleLabel(), TITLE_Z)),
      titlePicture_(addChild(ui::newSpr({}), TITLE_Z)),
      closeBtn_(addChild(options.style == 1 ? ui::newCloseButton() : ui::newSmalCloseButton(), TITLE_Z)),
      closesOnOutsideTap_(options.closesOnOutsideTap),
      fillsTheWindow_(options.style == 1) {
    setAnchorPoint(anchor::CENTER);
    titleBar_.setVisible(false);
    closeBtn_.setName("closeBtn");
    // The click goes through the virtual handler, as do the back key and the outside tap, so one
    // override changes all three.
    closeBtn_.onClick([this] { onCloseClickedHandler(); }).setVisibleEnable(options.closeButton);
    if (options.modal) ui::dimScreenBehind(*this, DIM_OPACITY);
    // `BaseLayer` is not given the size; it is set here, once the parts that `onResize` arranges
    // exist. A size in the layout file replaces it later, in `beforeBuild`.
    setContentSize(!options.size.empty() ? options.size : options.style == 1 ? WINDOW_SIZE : DIALOG_SIZE);
    if (fillsTheWindow_) {
        addEnterListener([] { CoveredPanels::apply(); });
        // The panel names itself as leaving, so that it no longer counts as a cover even if the
        // stack still lists it.
        addExitListener([this] { CoveredPanels::apply(this); });
    }
}

std::vector<std::string> BasePanel::sharedPicturesOf(int style) {
    const ButtonPictures close = ui::closeButtonPictures();
    return {frameOf(style), TITLE_BAR, close.normal, close.pressed};
}

void BasePanel::setTitleTxt(std::string text, int fontSize) {
    titleBar_.setVisible(!text.empty());
    // Text and picture share one place, so setting either empties the other, and an empty title
    // hides the bar as well.
    titlePicture_.setPicture({});
    titleLabel_.setFontSize(fontSize);
    titleLabel_.setString(std::move(text));
    // The font size and text are set first, since the fit depends on both. On a bar 576 wide the
    // text may take 432.
    ui::shrinkToFit(titleLabel_, titleBar_.getWidth() * 0.75f);
}

void BasePanel::setTitleLabel(std::string_view picture) {
    titleBar_.setVisible(!picture.empty());
    titleLabel_.setString({});
    titlePicture_.setPicture(picture);
}

Rect BasePanel::getInnerRect() const {
    // The origin is at the bottom left. A window of 960 x 600 gives 928 x 528 from (16, 16), so
    // the top edge is at 544, which is 56 below the window's.
    return {EDGE, EDGE, getWidth() - 2 * EDGE, getHeight() - EDGE - TITLE_BAND};
}

void BasePanel::onResize() {
    frame_.setContentSize(getContentSize());
    frame_.setPosition(getCenter());
    background_.setContentSize(getInnerRect().size());
    background_.setPosition(getInnerRect().center());

    const Size bar = titleBar_.getSpriteFrame().size;
    // The bar is narrowed but not stretched beyond its picture: a window 501 wide allows it about
    // 300, and one 960 wide allows 576.
    titleBar_.setContentSize(std::min(bar.width, getWidth() * TITLE_BAR_SHARE), bar.height);
    for (Node* part : std::initializer_list<Node*>{&titleBar_, &titleLabel_, &titlePicture_}) {
        part->setPosition(getWidth() / 2, getHeight() - TITLE_DROP);
    }
    closeBtn_.setPosition(getWidth() - CLOSE_INSET, getHeight() - CLOSE_INSET);
}

void BasePanel::onTouchEnded(const Touch& touch) {
    // The tap must begin outside the window. A window that is not modal listens inside only, so
    // this option relies on `modal`.
    if (closesOnOutsideTap_ && ui::isTap(touch) && !hitTest(touch.start)) onCloseClickedHandler();
}

std::unique_ptr<Node> ui::newTitleAside(std::string text, int fontSize) {
    auto label = newTitleLabel();
    label->setFontSize(fontSize);
    label->setString(std::move(text));
    return label;
}
