#pragma once

#include "ui/windows/BasePanel.h"

/// The hunt records: the player's own draws, and the server-wide draws of fine items. A tap outside closes it.
class TreasureRecordView : public BasePanel {
public:
    TreasureRecordView() : BasePanel({.style = 2, .closesOnOutsideTap = true}) {}

protected:
    void build() override;
};
