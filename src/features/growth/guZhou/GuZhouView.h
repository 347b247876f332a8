#pragma once

#include "runtime/events/EventArgs.h"
#include "ui/windows/BasePanel.h"

/// The window of the three lines, a side tab each: the cut, the demon seal and the gu curse, each tab with its dot.
class GuZhouView : public BasePanel {
public:
    enum Tab { QIEGE = 1, ZHENYAO = 2, GUZHOU = 3 };

    explicit GuZhouView(const OpenCloseRequest& request);

    /// The tab that an open request asks for, or the cut tab where that line is not open yet.
    static int firstTab(std::optional<int> index);

protected:
    void build() override;

private:
    OpenCloseRequest request_;
};
