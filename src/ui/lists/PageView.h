#pragma once

#include "ui/lists/TableView.h"

/// A list that comes to rest on whole pages, each as many lines as fit the view. Pages count from 1.
class PageView : public TableView {
public:
    explicit PageView(TableViewOptions options);

    int getPageCount() const;
    int getCurPageIndex() const { return page_; }
    void jumpToPage(int page, bool animated = false);
    /// Hears of each change, and of the first page when that is shown.
    PageView& pageChangedHandler(std::function<void(int page)> handler);

protected:
    void onEnter() override;
    void onScroll() override;
    float contentLength(int lines) const override;
    float restingOffset(float velocity) const override;
    float wheelStep() const override { return pageLength(); }

private:
    int linesPerPage() const;
    float pageLength() const { return std::max(1.f, linesPerPage() * lineStep()); }
    void reportPage();

    std::function<void(int)> onPage_;
    int page_ = 1;
    int reported_ = 0;
};

namespace ui {
std::unique_ptr<PageView> newPageTableview(TableViewOptions options);
}
