#pragma once

#include "ui/windows/BasePanel.h"

class TabHost;

/// The compose panel of the special equipment lines: a tab for each row of the compose tabs.
class ComposePanel : public BasePanel {
public:
    explicit ComposePanel(const OpenCloseRequest& request) : BasePanel({.style = 1}), request_(request) {}

protected:
    void build() override;

private:
    OpenCloseRequest request_;
    TabHost* tabs_ = nullptr;
};
