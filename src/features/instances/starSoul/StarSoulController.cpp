/*
 * Ties the side panel's opener to the maps that DungeonModel::getIsXingHunFB accepts, giving the
 * opener its rules before MapPanels receives it, and leaves opening and closing to that
 * registration.
 */
#include "features/instances/dungeon/DungeonModel.h"
#include "features/instances/starSoul/XingHunFBMsgView.h"
#include "game/scene/MapPanels.h"
#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

/// The star-soul instance's side panel. Its messages are DungeonController's.
class StarSoulController : public Controller<StarSoulController> {
public:
    void init() {
        panel_.define(FbBaseView::rules());
        MapPanels::add(panel_, DungeonModel::getIsXingHunFB);
    }

private:
    PanelOpener<XingHunFBMsgView> panel_;
};

FEATURE_ENTRY(StarSoulController)
