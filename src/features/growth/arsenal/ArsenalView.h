#pragma once

#include "ui/windows/BasePanel.h"

/// The arsenal window: compose, upgrade and inlay tabs, each built afresh when it is chosen.
class ArsenalView : public BasePanel {
public:
    ArsenalView() : BasePanel({.style = 1}) {}

protected:
    void build() override;
};
