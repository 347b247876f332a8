#pragma once

#include "ui/windows/BaseLayer.h"

/// A line on the main screen about one treasure-map boss. A touch on its state walks the role there.
class YeWaiBossInfoView : public BaseLayer {
protected:
    void build() override;

private:
    void createItem();
    void updateVisibility();
};
