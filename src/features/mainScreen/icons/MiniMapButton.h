#pragma once

#include "ui/windows/BaseLayer.h"

/// The corner of the screen that names the map, says whether it is safe and opens the map panel.
class MiniMapButton : public BaseLayer {
public:
    void updateForNotifySafeArea(bool inSafeArea);
    /// Points the player at the map, in place of an earlier pointer.
    void createGuideTip();
    void removeGuideTipAni();

protected:
    void build() override;

private:
    void showMap();
    void click();

    Handle<Node> guideTip_;
    /// The map whose portals' next maps' names were last rasterised ahead.
    int64_t mapAhead_ = 0;
};
