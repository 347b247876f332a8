/*
 * Registers the team-boss tab with the instance panel and ties two events to it: a chat call, kept
 * in `chatCall_` until the tab takes it, and the dice roll view, opened through `drop_`.
 */
#include "features/bosses/teamBoss/TeamBossController.h"

#include "features/bosses/BossEvents.h"
#include "features/bosses/BossHallPages.h"
#include "features/bosses/bossFB/BossFBModel.h"
#include "features/bosses/teamBoss/TeamBossDropView.h"
#include "features/bosses/teamBoss/TeamBossView.h"
#include "runtime/events/Dispatcher.h"

FEATURE_ENTRY(TeamBossController)

void TeamBossController::init() {
    BossHallPages::add(InstanceBossTab::TeamBoss,
                       {.label = "组队BOSS",
                        .page = [](const BossTabOptions&) { return std::make_unique<TeamBossView>(); },
                        .badge = [] { return BossFBModel::getInstance().getTeamBossTimes() > 0; }});
    // A call for teammates in chat opens the tab, which then joins the room it names.
    listen<EventType::OPEN_BOSS_SUBVIEW_FROM_CHAT>([this](const OpenCloseRequest& request) {
        // Both the instance and the team are needed to join. The call is stored before the panel
        // opens, so that the tab finds it while it is being set up.
        if (!request.id || !request.data) return;
        chatCall_ = TeamBossCall{*request.id, *request.data};
        openPanel(EventType::OPEN_CLOSE_BOSSFB_VIEW, {.index = static_cast<int>(InstanceBossTab::TeamBoss)});
    });
    // A dice roll that comes while one is shown replaces its items.
    drop_.opensOn(EventType::OPEN_CLOSE_TEAM_BOSS_DROP_VIEW,
                  {.atlases = {"allPlist/teamBossDrop.plist"}, .gate = [this](const OpenCloseRequest& request) {
                       // True lets a new view open. With one already showing, the new rolls go to
                       // it and the request ends here; options that hold no rolls leave it as it
                       // is.
                       auto* view = drop_.get();
                       if (!view) return true;
                       if (const auto* rolls = std::any_cast<TeamBossRolls>(&request.options)) view->updateView(*rolls);
                       return false;
                   }});
}
