#pragma once

#include "ui/windows/BasePanel.h"

/// The window that holds the smelting page.
class SmeltPanel : public BasePanel {
protected:
    void build() override;
};
