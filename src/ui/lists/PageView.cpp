/*
 * A table that scrolls by whole pages: the offset decides the page, and each change of it is
 * passed to the handler once.
 */
#include "ui/lists/PageView.h"

PageView::PageView(TableViewOptions options) : TableView(std::move(options)) {
    // The base class could not yet round the length up to whole pages.
    onResize();
}

int PageView::getPageCount() const {
    return static_cast<int>(std::lround(getMaxOffset() / pageLength())) + 1;
}

void PageView::jumpToPage(int page, bool animated) {
    scrollTo((page - 1.f) * pageLength(), animated);
}

PageView& PageView::pageChangedHandler(std::function<void(int)> handler) {
    onPage_ = std::move(handler);
    reportPage();
    return *this;
}

void PageView::onEnter() {
    TableView::onEnter();
    // With a selection, an offset of 1.4 pages goes on to page 3; otherwise the last page is
    // restored.
    jumpToPage(getSelectedIndex() > 0 ? static_cast<int>(std::ceil(getOffset() / pageLength())) + 1 : page_);
}

void PageView::onScroll() {
    TableView::onScroll();
    page_ = std::clamp(static_cast<int>(std::lround(getOffset() / pageLength())) + 1, 1, getPageCount());
    reportPage();
}

int PageView::linesPerPage() const {
    return lineStep() > 0 ? std::max(1, static_cast<int>((getViewLength() + gap()) / lineStep())) : 1;
}

float PageView::contentLength(int lines) const {
    // The division drops the remainder: at 3 lines a page, 7 lines give two page lengths plus the
    // view, 6 give one.
    return std::max(0, lines - 1) / linesPerPage() * pageLength() + getViewLength();
}

float PageView::restingOffset(float velocity) const {
    const float pages = getOffset() / pageLength();
    return pageLength() * (velocity > 0 ? std::ceil(pages) : velocity < 0 ? std::floor(pages) : std::round(pages));
}

void PageView::reportPage() {
    // The page counts as reported only when a handler is set and the view is on screen, so a
    // change missed before is still told later.
    if (onPage_ && isOnScreen() && std::exchange(reported_, page_) != page_) onPage_(page_);
}

std::unique_ptr<PageView> ui::newPageTableview(TableViewOptions options) {
    return Node::make<PageView>(std::move(options));
}
