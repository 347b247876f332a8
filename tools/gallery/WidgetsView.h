#pragma once

#include "ui/windows/BasePanel.h"

/// Every widget of the toolkit on three tabs, and on a fourth a page such as a feature would have.
class WidgetsView : public BasePanel {
protected:
    void build() override;
};
