#pragma once

#include "ui/windows/BasePanel.h"

/// The divine-artifact pack of a new server's first three days, a tab of the server-opening celebration.
class ShengQiJiangLingView : public BaseLayer {
public:
    ShengQiJiangLingView() : BaseLayer({.layout = "ShengQiJiangLingView"}) {}

    /// The shop goods of the pack for the player's class, 0 without one.
    static int64_t packGoods();

protected:
    void build() override;
};

/// What the artifact's skill gives; any touch outside it closes it.
class ShengQiTipsView : public BasePanel {
public:
    ShengQiTipsView() : BasePanel({.style = 3, .size = {420, 300}, .closesOnOutsideTap = true}) {}

protected:
    void build() override;
};
