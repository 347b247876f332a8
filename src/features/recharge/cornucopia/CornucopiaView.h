#pragma once

#include "ui/windows/BasePanel.h"

namespace moxproto {
class p_pot;
}

/// The cornucopia's panel: the period and rules, the row of pots, and the selected pot's price, condition and days.
class CornucopiaView : public BasePanel {
public:
    explicit CornucopiaView(const OpenCloseRequest& request) : place_(request.index.value_or(1)) {}

protected:
    void build() override;

private:
    void redraw();
    void drawPot(const moxproto::p_pot& pot);
    void select(int shown, bool scrollToTop);

    /// The place of the selected pot, from 1.
    int place_;
    /// Of the grid of pots.
    int rows_ = 0;
};
