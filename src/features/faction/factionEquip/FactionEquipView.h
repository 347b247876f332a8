#pragma once

#include "runtime/events/EventArgs.h"
#include "ui/windows/BasePanel.h"

class TabHost;

/// The faction equipment window: making, upgrading, levelling up and recycling, each tab built afresh when chosen.
class FactionEquipView : public BasePanel {
public:
    explicit FactionEquipView(const OpenCloseRequest& request) : BasePanel({.style = 1}), request_(request) {}

protected:
    void build() override;

private:
    OpenCloseRequest request_;
    TabHost* tabs_ = nullptr;
};
