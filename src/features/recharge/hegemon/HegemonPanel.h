#pragma once

#include <vector>

#include "ui/windows/BasePanel.h"

/// The window "三国霸主": a tab for each running contest, by `act_id`, and the chosen contest's view.
class HegemonPanel : public BasePanel {
public:
    explicit HegemonPanel(const OpenCloseRequest& request)
        : BasePanel({.style = 1}), index_(request.index.value_or(1)) {}

protected:
    void build() override;

private:
    void buildTabs();

    int index_;
    std::vector<int64_t> shown_;
};
