#include "features/festival/prayer/QueQiaoHuiView.h"
#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

/// Opens the magpie-bridge prayer, which the hub's prayer page leads to.
class PrayerController : public Controller<PrayerController> {
public:
    void init() { panel_.opensOn(EventType::OPEN_CLOSE_QUE_QIAO_HUI_VIEW, {.atlases = {"queqiaohui"}}); }

private:
    PanelOpener<QueQiaoHuiView> panel_;
};

FEATURE_ENTRY(PrayerController)
