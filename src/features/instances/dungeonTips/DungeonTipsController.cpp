#include "features/instances/dungeonTips/JiPingZuoJiTipslView.h"
#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

/// The tips windows of the dungeons, which other panels open by their events.
class DungeonTipsController : public Controller<DungeonTipsController> {
public:
    void init() { premiumMount_.opensOn(EventType::OPEN_CLOSE_JIPINGZUOJITIPS_VIEW, "allPlist/dungeon.plist"); }

private:
    PanelOpener<JiPingZuoJiTipslView> premiumMount_;
};

FEATURE_ENTRY(DungeonTipsController)
