#pragma once

#include "ui/windows/BasePanel.h"

/// How many wish coins to throw into the wishing well, up to those offered.
class UseXuYuanItemView : public BasePanel {
public:
    explicit UseXuYuanItemView(const OpenCloseRequest& request);

protected:
    void build() override;
    void onCloseClickedHandler() override;

private:
    int64_t offered_;
    int64_t chosen_;
};
