#pragma once

#include "ui/windows/BasePanel.h"

/// The 24-hour idle panel, from the main screen's icon "24小时挂机".
class Guaji24View : public BasePanel {
public:
    Guaji24View() : BasePanel({.style = 2, .size = {900, 540}}) {}

protected:
    void build() override;
};
