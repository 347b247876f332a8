#include "config/derived/Instances.h"
#include "features/instances/godStone/EveryDayFBMsgView.h"
#include "game/scene/MapPanels.h"
#include "game/widgets/sidePanel/FbBaseView.h"
#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

/// The god-stone instances differ from the other counted ones only by their progress panel.
class GodStoneFBController : public Controller<GodStoneFBController> {
public:
    void init() {
        panel_.opensOn(EventType::OPEN_CLOSE_EVERYDAY_FB_MSG_VIEW, FbBaseView::rules());
        MapPanels::add(panel_, MapPanels::ofCopyType({gameconfig::CopyType::GOD_STONE}), MapPanelCue::Progress);
    }

private:
    PanelOpener<EveryDayFBMsgView> panel_;
};

FEATURE_ENTRY(GodStoneFBController)
