#pragma once

#include "runtime/events/EventArgs.h"
#include "ui/windows/BasePanel.h"

class TabHost;

/// The thunder equipment window: set skills, making, advance and recycle, each tab built afresh when chosen.
class RizAvoEquipView : public BasePanel {
public:
    explicit RizAvoEquipView(const OpenCloseRequest& request) : BasePanel({.style = 1}), request_(request) {}

protected:
    void build() override;

private:
    OpenCloseRequest request_;
    TabHost* tabs_ = nullptr;
};
