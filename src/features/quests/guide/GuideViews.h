#pragma once

#include "ui/windows/BasePanel.h"

/// Explains the attack modes.
class PKModeGuidePanel : public BasePanel {
public:
    PKModeGuidePanel() : BasePanel({.style = 2}) {}

private:
    void build() override;
};

/// Holds the player's touches for a moment, and then flies the dominate emblem to its icon.
class DominateViewGuideTip : public BaseLayer {
public:
    DominateViewGuideTip() : BaseLayer({.size = {400, 260}, .touches = Touches::Everywhere}) {}

private:
    void build() override;
    void onTouchEnded(const Touch& touch) override;
    void flyIn();
};
