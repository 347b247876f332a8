#pragma once

#include "ui/windows/BasePanel.h"

/// The window that holds the inheritance page.
class InheritPanel : public BasePanel {
public:
    InheritPanel() : BasePanel({.style = 2}) {}

protected:
    void build() override;
};
