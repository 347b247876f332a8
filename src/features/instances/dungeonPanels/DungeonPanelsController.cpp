/*
 * Ties the open event of each of the two dungeon windows to an opener, held as a member so that it
 * lives as long as the controller.
 */
#include "features/instances/dungeonPanels/CaiLiaoFBView.h"
#include "features/instances/dungeonPanels/EveryDayFBView.h"
#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

/// The windows of the material and the daily dungeons. Their messages are DungeonController's.
class DungeonPanelsController : public Controller<DungeonPanelsController> {
public:
    void init() {
        // Both openers name the same atlas.
        static constexpr char ATLAS[] = "allPlist/everyDayFB.plist";
        material_.opensOn(EventType::OPEN_CLOSE_CAILIAO_FB_VIEW, ATLAS);
        daily_.opensOn(EventType::OPEN_CLOSE_EVERYDAY_FB_VIEW, ATLAS);
    }

private:
    PanelOpener<CaiLiaoFBView> material_;
    PanelOpener<EveryDayFBView> daily_;
};

FEATURE_ENTRY(DungeonPanelsController)
