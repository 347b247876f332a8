/*
 * Ties the two faction boss panels to what opens them: the entry panel to its open/close event,
 * the progress panel to the maps that getFactionBossFB accepts. Each boss message is stored whole
 * in FactionBossModel, which the progress panel watches.
 */
#include "features/instances/dungeon/DungeonModel.h"
#include "features/instances/factionBoss/FactionBossModel.h"
#include "features/instances/factionBoss/FactionEnterView.h"
#include "features/instances/factionBoss/FactionFbMsgView.h"
#include "game/scene/MapPanels.h"
#include "runtime/Controller.h"
#include "ui/windows/PanelOpener.h"

/// The faction boss activity: its entry panel, and the progress panel on its maps.
class FactionBossController : public Controller<FactionBossController> {
public:
    void init() {
        entryPanel_.opensOn(EventType::OPEN_CLOSE_FACTION_BOSS_VIEW);
        PanelRules rules = FbBaseView::rules();
        // Empties the stored message when the panel closes, so the next visit does not start from
        // the bosses of the last one.
        rules.onClosed = [] { FactionBossModel::getInstance().info.set({}); };
        progressPanel_.define(std::move(rules));
        MapPanels::add(progressPanel_, DungeonModel::getFactionBossFB);
        onMessage(&FactionBossController::m_faction_boss_info_toc);
    }

private:
    void m_faction_boss_info_toc(const moxproto::m_faction_boss_info_toc& info) {
        FactionBossModel::getInstance().info.set(info);
    }

    PanelOpener<FactionEnterView> entryPanel_;
    PanelOpener<FactionFbMsgView> progressPanel_;
};

FEATURE_ENTRY(FactionBossController)
