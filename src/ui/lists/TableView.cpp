/*
 * Keeps cells only for the entries in view and moves them from entry to entry as the list scrolls.
 * The container takes the length of the whole list, so the scroll view's offset arithmetic works
 * as if all cells existed. Each scroll recycles cells that left the view and fills others for the
 * entries that came in. Cells belong to the container as children; `shown_` and `spare_` only
 * point at them, in use and hidden.
 */
#include "ui/lists/TableView.h"

#include "base/Failure.h"

namespace {
/// Beyond this, a count is absurd and positions would lose their precision.
constexpr int64_t MAX_COUNT = 100'000;

// Clamps in 64 bits before narrowing, so a huge count cannot wrap to a negative one.
int limited(int64_t count) {
    return static_cast<int>(std::clamp<int64_t>(count, 0, MAX_COUNT));
}
}  // namespace

void TableCell::setCellHighlight(bool on) {
    if (Node* mark = getChildByName("selected")) mark->setVisible(on);
}

TableView::TableView(TableViewOptions options)
    : ScrollView({options.direction, options.size, options.scrollBar}),
      options_(std::move(options)),
      emptyLabel_(ui::addCentered(*this, ui::newLabel(options_.emptyText, ui::FONT_SIZE, ui::color::dim))),
      defaultDue_(options_.defaultIndex > 0) {
    options_.count = limited(options_.count);
    options_.columns = std::max(1, options_.columns);
    // The container lies behind its cells, so a button in a cell keeps its tap to itself.
    getContainer().setTouchHandler({.ended = [this](const Touch& touch) {
        if (ui::isTap(touch)) selectAt(touch.location);
    }});
    fitContainer();
    // Cells are first filled on entering, when the view around the list is complete.
    filling_ = false;
    addEnterListener([this] { showVisibleCells(); });
}

void TableView::flushView() {
    flushView(options_.count);
}

void TableView::flushView(int64_t count) {
    options_.count = limited(count);
    if (selected_ > options_.count) selected_ = 0;
    for (const auto& [index, cell] : std::exchange(shown_, {})) recycle(*cell);
    // In this order each cell gets its own entry again, so a press on one of its buttons survives.
    std::ranges::reverse(spare_);
    // The length comes first, as it decides the positions and the range of offsets the cells are
    // then chosen by.
    fitContainer();
    showVisibleCells();
    reportDefault();
}

TableCell* TableView::getCellByIndex(int index) const {
    return valueOr(shown_, index);
}

TableView& TableView::setSelectItemHandler(std::function<void(int)> handler) {
    options_.onSelect = std::move(handler);
    // A default selection made while there was no handler is still due and is reported now.
    reportDefault();
    return *this;
}

void TableView::select(int index) {
    selectFrom(index, std::nullopt);
}

// Any valid selection, by tap or by code, uses up the pending default. The tap point, highlight
// and offset are set before the handler runs, so it can read them.
void TableView::selectFrom(int index, std::optional<Vec2> tap) {
    if (index < 1 || index > options_.count) return;
    defaultDue_ = false;
    tappedAt_ = tap;
    setItemSelected(index);
    revealSpan(lineStart(index), lineStart(index) + lengthOf(options_.cellSize), false);
    // Calls a copy, so the handler may replace itself while it runs.
    if (const auto handler = options_.onSelect) handler(index);
}

// An index out of range clears the selection. Both entries are redrawn after `selected_` has
// changed, because highlight compares against it.
void TableView::setItemSelected(int index) {
    const int before = std::exchange(selected_, index >= 1 && index <= options_.count ? index : 0);
    highlight(before);
    highlight(selected_);
}

void TableView::scrollToIndex(int index, bool animated) {
    scrollTo(lineStart(std::max(1, index)), animated);
}

int TableView::getVisibleItemMinIndex() const {
    // With lines of 50 and 3 columns, offset 120 lies in the third line, which begins with entry
    // 7. Overscroll before the start counts as offset 0.
    return lineStep() > 0 ? static_cast<int>(std::max(0.f, getOffset()) / lineStep()) * options_.columns + 1 : 1;
}

void TableView::onResize() {
    emptyLabel_.setPosition(getCenter());
    // The container must have its new size before the base class limits the offset by it.
    fitContainer();
    ScrollView::onResize();
}

float TableView::contentLength(int lines) const {
    // The last line has no gap after it: 3 lines of 42 with gap 2 take 130. An empty list would
    // come out negative without the limit.
    return std::max(0.f, lines * lineStep() - options_.gap);
}

// Finds the cell size from a first cell if none was given, and keeps that cell as a spare. Lines
// round up, so 7 entries in 3 columns take 3 lines. Shown cells move too, as their positions are
// measured from the container's top.
void TableView::fitContainer() {
    if (options_.cellSize.empty() && options_.count > 0) {
        TableCell& sample = newCell();
        options_.cellSize = sample.getContentSize();
        recycle(sample);
        if (options_.cellSize.empty()) throw std::logic_error("the cells of a list have no size: " + options_.cell);
    }
    emptyLabel_.setVisible(options_.count == 0);
    const float length = contentLength((options_.count + options_.columns - 1) / options_.columns);
    getContainer().setContentSize(isVertical() ? Size(getWidth(), length) : Size(length, getHeight()));
    for (const auto& [index, cell] : shown_) cell->setPosition(cornerOf(index));
}

void TableView::showVisibleCells() {
    // Filling a cell can scroll or flush this list; `filling_` keeps that from changing `shown_`
    // in the middle of the loop below.
    if (filling_ || !isOnScreen() || lineStep() <= 0) return;
    const int first = getVisibleItemMinIndex();
    const int lines = static_cast<int>(std::ceil((getOffset() + getViewLength()) / lineStep()));
    const int last = std::min(options_.count, lines * options_.columns);
    std::erase_if(shown_, [&](const auto& entry) {
        const bool gone = entry.first < first || entry.first > last;
        if (gone) recycle(*entry.second);
        return gone;
    });
    filling_ = true;
    // The count is read again on each turn, as a fill may have flushed the list to a shorter one.
    for (int index = first; index <= std::min(last, options_.count); ++index) {
        if (!shown_.contains(index)) guarded("filling a list", [&] { showCell(index); });
    }
    filling_ = false;
}

void TableView::showCell(int index) {
    if (spare_.empty()) spare_.push_back(&newCell());
    TableCell& cell = *spare_.back();
    spare_.pop_back();
    // Registered before it is filled, so getCellByIndex finds the cell from within the update
    // callbacks.
    shown_[index] = &cell;
    cell.index_ = index;
    cell.setZOrder(index);
    cell.setPosition(cornerOf(index));
    cell.setVisible(true);
    cell.updateCell(index);
    if (options_.updateCell) options_.updateCell(cell, index);
    // Comes last, since a reused cell may still carry the highlight of its former entry.
    highlight(index);
}

TableCell& TableView::newCell() {
    auto cell = options_.createCell ? options_.createCell()
                                    : std::make_unique<TableCell>(LayerOptions{.layout = options_.cell});
    // Without a known size the cell keeps its own, which fitContainer then reads.
    if (!options_.cellSize.empty()) cell->setContentSize(options_.cellSize);
    cell->setAnchorPoint(anchor::TOP_LEFT);
    return getContainer().addChild(std::move(cell));
}

void TableView::recycle(TableCell& cell) {
    cell.setVisible(false);
    spare_.push_back(&cell);
}

void TableView::highlight(int index) {
    TableCell* cell = getCellByIndex(index);
    if (!cell) return;
    cell->setCellHighlight(index == selected_);
    if (options_.highlightCell) options_.highlightCell(*cell, index == selected_);
}

// Gives the top left corner, with y growing upwards. In a vertical list of 3 columns with cells of
// 100 by 50 and gap 5, entry 5 is at x 105, 55 below the top.
Vec2 TableView::cornerOf(int index) const {
    const int place = (index - 1) % options_.columns;
    const float top = getContainer().getHeight();
    if (isVertical()) return {place * (options_.cellSize.width + options_.gap), top - lineStart(index)};
    return {lineStart(index), top - place * (options_.cellSize.height + options_.gap)};
}

void TableView::selectAt(Vec2 world) {
    const auto* hit = findIf(shown_, [world](const auto& entry) { return entry.second->hitTest(world); });
    // A tap in a gap hits no cell and selects nothing; a cell can also refuse the point, given in
    // its own coordinates.
    if (hit && hit->second->isCellValid(hit->second->convertToNodeSpace(world))) selectFrom(hit->first, world);
}

// Tried on entering, after a flush and when a handler is set, until it succeeds once. An entry
// already highlighted wins over the default, and a default of 5 among 3 entries selects the third.
void TableView::reportDefault() {
    if (!defaultDue_ || !isOnScreen() || options_.count == 0) return;
    select(selected_ > 0 ? selected_ : std::min(options_.defaultIndex, options_.count));
    // A handler that is set later still hears of it.
    if (!options_.onSelect) defaultDue_ = true;
}

std::unique_ptr<TableView> ui::newSimpleTableview(TableViewOptions options) {
    return Node::make<TableView>(std::move(options));
}
