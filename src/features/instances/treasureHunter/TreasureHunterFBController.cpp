/*
 * Ties the treasure hunter's maps to their side panel, to the quit by copy and to the icons'
 * question whether the role is on one. All three go by the same isHunterMap, so they cannot
 * disagree about a map.
 */
#include "features/instances/InstanceHooks.h"
#include "features/instances/treasureHunter/TreasureHunterFBMsgView.h"
#include "features/mainScreen/icons/IconHooks.h"
#include "game/scene/MapPanels.h"
#include "runtime/Controller.h"
#include "runtime/Hook.h"
#include "runtime/state/GameGlobal.h"
#include "ui/windows/PanelOpener.h"

/// What is special on the treasure hunter's maps: their side panel, and how they are left.
class TreasureHunterFBController : public Controller<TreasureHunterFBController> {
public:
    void init() {
        panel_.define(FbBaseView::rules());
        MapPanels::add(panel_, isHunterMap);
        instanceHooks().leftByCopyQuit.push_back(isHunterMap);
        iconHooks().getIsTreasureHunterMap = [] { return isHunterMap(gameGlobal().map.mapId); };
    }

private:
    // The hook is read at each call, so it may be set after init.
    static bool isHunterMap(int64_t mapId) { return callHook(instanceHooks().getIsTreasureHunterMap, mapId); }

    PanelOpener<TreasureHunterFBMsgView> panel_;
};

FEATURE_ENTRY(TreasureHunterFBController)
