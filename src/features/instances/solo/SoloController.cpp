/*
 * Registers the side panel and the confirmation window, and decides when the latter opens by
 * itself. Both can be opened by event, and MapPanels also gets the side panel for the maps that
 * isSoloMap accepts.
 */
#include "features/instances/solo/OneSelfFBMsgView.h"
#include "features/instances/solo/RewardConfirmView.h"
#include "game/scene/MapPanels.h"
#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

/// The panels of the single-player instances. Their messages are DungeonController's.
class SoloController : public Controller<SoloController> {
public:
    void init() {
        sidePanel_.opensOn(EventType::OPEN_CLOSE_ONESELF_FB_MSG_VIEW, FbBaseView::rules());
        MapPanels::add(sidePanel_, SoloModel::isSoloMap, MapPanelCue::Progress);
        confirmation_.opensOn(EventType::OPEN_CLOSE_DUNGEON_REWARD_VIEW);
        // Maps with claim buttons are left out, because there the side panel already offers the
        // claim.
        ui::watch(this, DungeonModel::getInstance().run, [](const InstanceRun& run) {
            if (SoloModel::isRewardWaiting(run) && !SoloModel::hasClaimButtons(run.mapId))
                openPanel<EventType::OPEN_CLOSE_DUNGEON_REWARD_VIEW>({.mapId = run.mapId});
        });
    }

private:
    PanelOpener<OneSelfFBMsgView> sidePanel_;
    PanelOpener<RewardConfirmView> confirmation_;
};

FEATURE_ENTRY(SoloController)
