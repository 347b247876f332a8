#pragma once

#include "ui/windows/BasePanel.h"

/// The window round the current map, which it replaces when the role changes maps.
class MapPanel : public BasePanel {
public:
    bool staysOverMapChange() const override { return true; }

protected:
    void build() override;

private:
    void onChannelChange();
};

/// Tells a player without the teleport item how to get it.
class TipsVipView : public BasePanel {
public:
    TipsVipView() : BasePanel({.style = 2}) {}

protected:
    void build() override;
};
