#pragma once

#include <memory>

#include "ui/windows/BasePanel.h"

/// The panel "跨服消费": the rewards for spending, the ranking and the hall of fame, always from the first tab.
class CrossConsumeView : public BasePanel {
public:
    explicit CrossConsumeView(const OpenCloseRequest&) {}

protected:
    void build() override;
};

/// The hall of fame "名人堂", as a page of another window.
std::unique_ptr<Node> newConsumeHistoryPage();
