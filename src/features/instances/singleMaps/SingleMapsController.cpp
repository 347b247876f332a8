/*
 * Connects four panels to what opens them. Three entry windows each answer an open-close event,
 * while the progress panel has no event here and is handed to MapPanels, which ties it to the
 * premium-mount copy type.
 */
#include "config/derived/Instances.h"
#include "features/instances/singleMaps/FuyunFBEnterView.h"
#include "features/instances/singleMaps/GuaJiFBMapView.h"
#include "features/instances/singleMaps/JiPingZuoJiFBInforView.h"
#include "features/instances/singleMaps/JiPingZuoJiFBView.h"
#include "game/scene/MapPanels.h"
#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

/// The windows of maps that stand alone: the fortune map, the premium-mount dungeon and the safe idle maps.
class SingleMapsController : public Controller<SingleMapsController> {
public:
    void init() {
        static constexpr char ATLAS[] = "allPlist/dungeon.plist";
        // The two windows that use pictures under #dungeon/ name that atlas when they are
        // registered; the idle-map window names none.
        fortune_.opensOn(EventType::OPEN_CLOSE_FUNYUNFB_ENTER_VIEW, ATLAS);
        mount_.opensOn(EventType::OPEN_CLOSE_JIPINGZUOJIFB_VIEW, ATLAS);
        idle_.opensOn(EventType::OPEN_CLOSE_GUA_JI_MAP_VIEW);
        // The panel gets its rules here, before MapPanels receives it.
        mountProgress_.define(FbBaseView::rules());
        MapPanels::add(mountProgress_, MapPanels::ofCopyType({gameconfig::CopyType::PREMIUM_MOUNT}),
                       MapPanelCue::Progress);
    }

private:
    PanelOpener<FuyunFBEnterView> fortune_;
    PanelOpener<JiPingZuoJiFBView> mount_;
    PanelOpener<GuaJiFBMapView> idle_;
    PanelOpener<JiPingZuoJiFBInforView> mountProgress_;
};

FEATURE_ENTRY(SingleMapsController)
