#pragma once

#include "ui/windows/BasePanel.h"

/// "称霸天下": the world-domination view, whose content is the devil island's entry.
class DominateView : public BasePanel {
public:
    DominateView() : BasePanel({.bgImg = "#dominate/bg.png"}) {}

protected:
    void build() override;
};

/// The entry page of the devil island "万魔岛": when it opens, and the way in.
class WanMoDaoView : public BaseLayer {
public:
    WanMoDaoView() : BaseLayer({.layout = "WanMoDaoiew"}) {}

protected:
    void build() override;
};
