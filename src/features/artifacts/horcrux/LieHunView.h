#pragma once

#include "ui/windows/BasePanel.h"

/// The hunt page: one press asks the server for a hunt paid in diamonds.
class LieHunView : public BaseLayer {
public:
    static constexpr int64_t HELP_TEXT = 27;

    LieHunView() : BaseLayer({.layout = "HorcruxView.hunt"}) {}

protected:
    void build() override;
};

/// The hunt page as a panel of its own, which the artifact book opens.
class LieHunPanel : public BasePanel {
public:
    LieHunPanel() : BasePanel({.style = 2, .size = {560, 500}}) {}

protected:
    void build() override;
};
