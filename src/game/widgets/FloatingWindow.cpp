/*
 * Opens small panels of icons beside a pressed icon and keeps them on the screen. The free
 * functions work out a point `offset` away from the icon; the window stands there with its arrow
 * near its origin and its panel hung from that origin by an anchor. One kind lays out rows in its
 * constructor. The side kind fills columns in `build`, outside the constructor, so that a derived
 * class's rules for locks and direction take effect. Lengths inside a window are its own, while
 * fitting is reckoned on the screen, with the window scale between them.
 */
#include "game/widgets/FloatingWindow.h"

#include "game/animation/Effects.h"
#include "game/jump/ConfigEvents.h"
#include "game/role/RoleModel.h"
#include "game/util/OpenGate.h"
#include "runtime/Hook.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/screen/PanelManager.h"
#include "runtime/screen/VisibleRect.h"
#include "ui/basics/Atlases.h"

namespace {

constexpr float SQUEEZED = 0.12f;

/// The length of `count` cells with a gap on either side of each.
float spanOf(int count, float cell, float gap) {
    // Four cells of 80 with gaps of 5 take 4 * 80 + 5 * 5 = 345; no cells still leave one gap.
    return count * cell + (count + 1) * gap;
}

/// The middle of a cell, counted from 0.
float middleOf(int index, float cell, float gap) {
    // The cells before it with their gaps, then half a cell: index 1 with cells of 80 and gaps of
    // 5 gives 90 + 40 = 130.
    return spanOf(index, cell, gap) + cell / 2;
}

std::string iconOf(const gameconfig::funcIconsRow& row) {
    return "#mainui/" + row.icon() + ".png";
}

int linesFor(size_t count, int perLine) {
    // Rounds up: five icons at four a line give (5 + 3) / 4 = 2 lines. `perLine` must be above 0.
    return (static_cast<int>(count) + perLine - 1) / perLine;
}

/// How far something that begins at `start` has to move to lie between 0 and `room`.
float shiftInto(float room, float start, float length) {
    // In a room of 1000, a start of 950 with a length of 100 gives -50, and a start of -20 gives
    // 20. Rounding to whole units leaves no fraction outside. Only one end is corrected, so both
    // fit only if the length is within the room.
    if (start + length > room) return -std::ceil(start + length - room);
    return start < 0 ? std::ceil(-start) : 0;
}

/// The scale of the window layer, at which the windows are drawn as the main screen's icons are: on a narrow screen
/// both shrink alike, and a window's lengths on the screen are its own times this.
float drawnScale() {
    return LayerManager::windowScale();
}

// The squeezed scale applies at once, then both axes grow to 1 in 0.2 seconds; an axis given as 1
// does not change.
void unfold(Node& node, float scaleX, float scaleY) {
    node.setScale(scaleX, scaleY);
    node.runAction(act::scaleTo(0.2f, 1));
}

/// Among the pop-ups of the window layer, above every open panel, so that a prompt that comes after it (a quick-use
/// prompt, a level gift) stands over it, as the newer one to answer. At the layer's scale, which is the main screen's.
template <class Window>
Window& showAt(Vec2 point, std::unique_ptr<Window> window) {
    Node& layer = LayerManager::windowLayer();
    // `point` is on the screen, but a child's position counts in the layer's own space.
    window->setPosition(layer.convertToNodeSpace(point));
    return layer.addChild(std::move(window), PanelManager::getNextOrder());
}

}  // namespace

FloatingWindowBase::FloatingWindowBase(const FloatingWindowOptions& options, int defaultCol)
    : NoThroughLayer({.outclose = true}), window_(options), panel_(add()) {
    // The column count serves as a divisor later, so it is made positive before any layout.
    if (window_.col <= 0) window_.col = defaultCol;
    panel_.setName("floatingPanel");
    ui::usePlist(*this, "mainui");
}

UIButton& FloatingWindowBase::addIcon(const FloatingIcon& icon, Vec2 position) {
    auto& button = ui::addChild(panel_, ui::newButton({.pictures = icon.pictures}), position);
    button.setName(icon.key);
    if (icon.panel) PanelsAhead::mayOpen(button, *icon.panel);
    // The action is copied because `icon` may be a temporary, as in `addFunctionIcon`. It runs
    // before the window closes.
    button.onClick([this, action = icon.clickEventFunc] {
        callHook(action);
        close();
    });
    if (icon.glows) {
        AnimationManager::showEffect("activity_roll", button,
                                     {.position = button.getCenter(), .zOrder = 1, .needblend = true});
    }
    if (icon.redPoint) {
        ui::addChild(button, ui::newRedPoint("N"), {button.getWidth(), button.getHeight()}, anchor::TOP_RIGHT, 2);
    }
    return button;
}

void FloatingWindowBase::addArrow(std::string_view picture, Vec2 position) {
    // A child of the window and not of the panel, so the arrow keeps its place when the panel's
    // anchor shifts.
    arrow_ = ui::addChild(*this, ui::newSpr(picture), position, anchor::CENTER, -1);
    if (window_.isNeedRotate) arrow_->setRotation(180);
}

FloatingWindow::FloatingWindow(const std::vector<FloatingIcon>& config, const FloatingWindowOptions& options)
    : FloatingWindowBase(options, 4) {
    // The content comes first, because the fitting needs the panel's width.
    createContent(config);
    adjustBaseLayerPos();
}

void FloatingWindow::createContent(const std::vector<FloatingIcon>& config) {
    const Size cell = window_.tItemSize;
    const Size size{spanOf(window_.col, cell.width, window_.hGap),
                    spanOf(linesFor(config.size(), window_.col), cell.height, window_.vGap)};
    panel_.setContentSize(size);
    ui::addCentered(panel_, ui::new9Spr("#common/smallalertbg.png", {size.width + 30, size.height + 20}));
    addArrow("#common/alertbottomfigure.png", {0, window_.isNeedRotate ? 15 : -15});
    for (int index = 0; const FloatingIcon& icon : config) {
        // Fills row by row from the top left: with four in a row, index 5 is the second cell of
        // the second row. The row's middle is subtracted from the height because y grows upwards.
        addIcon(icon, {middleOf(index % window_.col, cell.width, window_.hGap),
                       size.height - middleOf(index / window_.col, cell.height, window_.vGap)});
        ++index;
    }
}

void FloatingWindow::adjustBaseLayerPos() {
    // By its anchor, so that the panel still grows out of the arrow.
    const float width = panel_.getWidth(), shown = width * drawnScale();
    // The opening offset only changes y, so `parentPos.x` is still where the arrow stands.
    const float shift = shiftInto(VisibleRect::width(), window_.parentPos.x - shown / 2, shown);
    // The shift becomes a fraction of the width: a panel 400 wide around x = 100 starts at -100,
    // needs a shift of 100 and gets the anchor 0.5 - 100 / 400 = 0.25, which puts its left edge at
    // 0.
    panel_.setAnchorPoint(0.5f - shift / shown, window_.isNeedRotate ? 1 : 0);
}

void FloatingWindow::onEnter() {
    unfold(panel_, SQUEEZED, 1);
    unfold(*arrow_, SQUEEZED, 1);
}

FloatingWindow2::FloatingWindow2(FunctionIcons config, const FloatingWindowOptions& options, int defaultCol)
    : FloatingWindowBase(options, defaultCol), config_(std::move(config)) {}

void FloatingWindow2::declareShownGrey() {
    for (const auto row : gameconfig::funcIcons()) {
        if (row.istop() <= 0) PanelsAhead::showsSharedGrey(iconOf(row));
    }
}

void FloatingWindow2::build() {
    const Size cell = window_.tItemSize;
    // Here `vGap` parts the columns and `hGap` the icons within one, the reverse of the axes in
    // `FloatingWindow`. The height is that of a full column, however few icons there are.
    const Size size{spanOf(linesFor(config_.rows.size(), window_.col), cell.width, window_.vGap),
                    spanOf(window_.col, cell.height, window_.hGap)};
    panel_.setContentSize(size);
    ui::addCentered(panel_, ui::new9Spr("#common/funciconbg2.png", {size.width + 20, size.height}));
    addArrow("#common/funciconarrow.png", {window_.isNeedRotate ? -15 : 15, 0});
    for (int index = 0; const auto& row : config_.rows) {
        // Fills a column from the top before starting the next: at five a column, index 6 is the
        // second icon of the second column. Mirroring x makes the first column the rightmost.
        const float x = middleOf(index / window_.col, cell.width, window_.vGap);
        addFunctionIcon(row, {startsAtRight() ? size.width - x : x,
                              size.height - middleOf(index % window_.col, cell.height, window_.hGap)});
        ++index;
    }
    adjustBaseLayerPos();
}

void FloatingWindow2::addFunctionIcon(const gameconfig::funcIconsRow& row, Vec2 position) {
    // Tested first, so a locked function shows no red point and `hasRedNotice` is not asked about
    // it.
    const bool locked = isLocked(row);
    auto& button = addIcon({.key = row.key(),
                            .pictures = {iconOf(row)},
                            .clickEventFunc = [opera = row.opera()] { jumpTo(opera); },
                            .redPoint = !locked && callHook(config_.hasRedNotice, row.key())},
                           position);
    if (!locked) return;
    button.setGreyEffect(true);
    ui::addChild(panel_, ui::newSpr("#common/lock3.png"), position).setName("lock");
}

void FloatingWindow2::adjustBaseLayerPos() {
    const float height = panel_.getHeight() * drawnScale();
    float bottom = window_.fixYpos.value_or(window_.parentPos.y) - height / 2;
    bottom += shiftInto(VisibleRect::height(), bottom, height);
    // The anchor is the arrow's height within the panel: one 300 high around y = 100 has its
    // bottom moved from -50 to 0, and the anchor becomes 100 / 300.
    panel_.setAnchorPoint(window_.isNeedRotate ? 0 : 1, (window_.parentPos.y - bottom) / height);
}

bool FloatingWindow2::isLocked(const gameconfig::funcIconsRow& row) const {
    return row.opengrade() > myRole().grade() || !GameUtil::isServerDayReached(row.opendays());
}

void FloatingWindow2::onEnter() {
    unfold(panel_, 1, SQUEEZED);
    unfold(*arrow_, 1, SQUEEZED);
}

bool FloatingWindow3::isLocked(const gameconfig::funcIconsRow& row) const {
    return FloatingWindow2::isLocked(row) || row.openlv() > myRole().level();
}

void FloatingWindow3::onEnter() {
    // Unfolds sideways, unlike the base class, and leaves the arrow at its full size.
    unfold(panel_, SQUEEZED, 1);
}

FloatingWindow& ui::createFloatingWindow(const std::vector<FloatingIcon>& icons, float offset,
                                         const FloatingWindowOptions& options) {
    // `parentPos` is on the screen, so the offset is brought to the screen's scale before it is
    // added.
    const float away = offset * drawnScale();
    return showAt(options.parentPos + Vec2{0, options.isNeedRotate ? -away : away},
                  Node::make<FloatingWindow>(icons, options));
}

FloatingWindow3& ui::createFloatingWindow3(FunctionIcons icons, float offset, FloatingWindowOptions options) {
    const int column = options.col > 0 ? options.col : FloatingWindow3::COLUMN_LENGTH;
    // By default eight icons give a column of 5 and three give one of 3. None gives 1, since 0
    // would be read as the default. The count must be read before the icons are moved into the
    // window.
    options.col = std::clamp(static_cast<int>(icons.rows.size()), 1, column);
    const float away = offset * drawnScale();
    return showAt(options.parentPos + Vec2{options.isNeedRotate ? away : -away, 0},
                  Node::make<FloatingWindow3>(std::move(icons), options));
}

void ui::closeFloatingWindows() {
    for (Node* window : LayerManager::windowLayer().getChildren()) {
        // Testing for the shared base catches both the row and the side windows and passes over
        // the layer's other children.
        if (dynamic_cast<FloatingWindowBase*>(window)) window->removeFromParent();
    }
}
