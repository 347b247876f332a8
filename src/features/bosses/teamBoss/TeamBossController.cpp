#include "features/bosses/teamBoss/TeamBossController.h"

#include "features/bosses/BossEvents.h"
#include "features/bosses/teamBoss/TeamBossDropView.h"

FEATURE_ENTRY(TeamBossController)

void TeamBossController::init() {
    // A dice roll that comes while one is shown replaces its items.
    drop_.opensOn(EventType::OPEN_CLOSE_TEAM_BOSS_DROP_VIEW,
                  {.atlases = {"allPlist/teamBossDrop.plist"}, .gate = [this](const OpenCloseRequest& request) {
                       auto* view = drop_.get();
                       if (!view) return true;
                       if (const auto* rolls = std::any_cast<TeamBossRolls>(&request.options)) view->updateView(*rolls);
                       return false;
                   }});
}
