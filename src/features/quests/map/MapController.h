#pragma once

#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

class MapPanel;
class TipsVipView;

/// Opens the map panel, and closes it by shrinking it into the corner where the map button stands.
class MapController : public Controller<MapController> {
public:
    void init();

private:
    void openCloseMapView(const OpenCloseRequest& request);

    PanelOpener<MapPanel> panel_;
    PanelOpener<TipsVipView> vipTip_;
};
