#pragma once

#include "ui/windows/BasePanel.h"

/// The safe idle maps, one for each band of rebirth tiers, and the way into them.
class GuaJiFBMapView : public BasePanel {
protected:
    void build() override;

private:
    void setHighlight(int row);

    int64_t mapId_ = 0;
};
