#pragma once

#include "ui/windows/BasePanel.h"

/// The handbook: ways to grow, each with a button that leads there.
class NewerGuideView : public BasePanel {
public:
    explicit NewerGuideView(const OpenCloseRequest& request) : index_(request.index) {}

private:
    void build() override;
    void showTab(int tab);

    std::optional<int> index_;
};
