/*
 * Connects the championship's server messages to its model, panels and hub page. After init() has
 * registered everything, control comes in through replies and pushes. Ranking, reward and flag
 * replies go into CrossConflictModel, which passes reward changes and new flags on to the UI,
 * while battle pushes go straight to the side panel of the map. The reward asked for is remembered
 * here between the request and its reply.
 */
#include "features/crossEvents/championship/CrossConflictController.h"

#include "config/InstanceMaps.h"
#include "features/crossEvents/CaptureFlags.h"
#include "features/crossEvents/ContestViews.h"
#include "features/crossEvents/championship/CrossConflictEvents.h"
#include "features/crossEvents/championship/CrossConflictInfoViews.h"
#include "features/crossEvents/championship/CrossConflictModel.h"
#include "features/crossEvents/championship/CrossConflictPanels.h"
#include "features/crossEvents/championship/CrossConflictView.h"
#include "features/crossServer/CrossHubTabs.h"
#include "features/crossServer/CrossServerModel.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/quests/map/MapHooks.h"
#include "game/role/RoleController.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/MapPanels.h"
#include "game/scene/SceneView.h"
#include "game/scene/elements/MyPlayer.h"
#include "proto/cross_familylol.send.h"
#include "runtime/Helper.h"
#include "runtime/WorldEntry.h"
#include "runtime/screen/PanelManager.h"
#include "runtime/state/GameGlobal.h"

FEATURE_ENTRY(CrossConflictController)

namespace {

CrossConflictModel& crossConflictControllerModel() {
    return CrossConflictModel::getInstance();
}

constexpr double REWARD_INFO_DELAY = 3;

// A flag's side is told by its `battle_team` alone; no other owner field is filled in.
std::vector<CaptureFlag> crossConflictControllerFlagsOnTheMap() {
    return flagsOnTheMap(CrossConflictModel::isInMap2(), crossConflictControllerModel().getCrossFlagsData(),
                         [](const auto& owner) { return CaptureFlag::Owner{.battle_team = owner.battle_team()}; });
}

}  // namespace

void CrossConflictController::init() {
    choose_.opensOn(EventType::OPEN_CLOSE_CROSSCONFLICTCHOOSE_VIEW, "allPlist/crossConflictChoose.plist");
    // The result is placed above the other panels, so a round that ends while one is open still
    // shows its outcome on top.
    result_.opensOn(EventType::OPEN_CLOSE_CROSSCONFLICTRESULT_VIEW, {.atlases = {"allPlist/csFinish.plist"},
                                                                     .layer = LayerManager::windowLayer,
                                                                     .zOrder = PanelManager::ABOVE_PANELS_Z});
    // At the left edge of the window layer, about mid-height, where the other contests' panels stand.
    battle_.define(contestInfoRules(CrossConflictInfoView::SIZE.height));
    // The height goes in because the rules fix the panel's foot: 240 high with the foot 125 below
    // the middle puts the top 115 above it.
    final_.define(contestInfoRules(CrossConflictInfoView2::SIZE.height));
    // These two panels have no opening event. They are only tied to their maps here, and the info
    // handlers open them on the first push.
    MapPanels::add(battle_, MapPanels::ofMap(CROSS_CONFLICT_MAP_ID), MapPanelCue::Owner);
    MapPanels::add(final_, MapPanels::ofMap(CROSS_CONFLICT_FINAL_MAP_ID), MapPanelCue::Owner);

    // The push itself is the panel's options, so the view gets the message as it came and nothing
    // is kept in the model. The round result works the same way.
    onMessage<moxproto::m_cross_familylol_notify_skin_toc>([](const moxproto::m_cross_familylol_notify_skin_toc& push) {
        openPanel<EventType::OPEN_CLOSE_CROSSCONFLICTCHOOSE_VIEW>(push);
    });
    onMessage<moxproto::m_cross_familylol_round_result_toc>(
        [](const moxproto::m_cross_familylol_round_result_toc& push) {
            openPanel<EventType::OPEN_CLOSE_CROSSCONFLICTRESULT_VIEW>(push);
        });
    onMessage(&CrossConflictController::m_cross_familylol_info_toc);
    onMessage(&CrossConflictController::m_cross_familylol_boss_toc);
    onMessage(&CrossConflictController::m_cross_familylol_final_info_toc);
    // Refusals must reach this handler too, since it also has to forget the pending reward when
    // the claim is turned down.
    onMessage(&CrossConflictController::m_cross_familylol_reward_toc, Refusal::Handled);
    onMessage<moxproto::m_cross_familylol_apply_toc>([] { ui::showTip("报名成功"); });
    // The bracket isn't stored: it goes out with the event, to those who listen at that moment.
    onMessage<moxproto::m_cross_familylol_fight_toc>([](const moxproto::m_cross_familylol_fight_toc& reply) {
        dispatchEvent<EventType::UPDATE_CROSSCONFILCT_VIEW>(reply);
    });
    onMessage<moxproto::m_cross_familylol_rank_toc>([](const moxproto::m_cross_familylol_rank_toc& reply) {
        // Stored before the event goes out, so that a listener can read the own ranks and prestige
        // from the model; the event carries the list alone, without its grade.
        crossConflictControllerModel().setRankingData(reply);
        dispatchEvent<EventType::UPDATE_CROSSCONFLICT_RANKING_VIEW>(
            {reply.rank_list().begin(), reply.rank_list().end()});
    });
    onMessage<moxproto::m_cross_familylol_reward_info_toc>(
        [](const moxproto::m_cross_familylol_reward_info_toc& reply) {
            crossConflictControllerModel().setHasReward(reply);
        });
    onMessage<moxproto::m_cross_familylol_flag_list_toc>([](const moxproto::m_cross_familylol_flag_list_toc& reply) {
        crossConflictControllerModel().setCrossFlagsData(reply);
    });

    // The reply sets both reward flags, so the red dots can show before the player has opened the
    // championship's page.
    WorldEntry::ask(*this, {.name = "m_cross_familylol_reward_info_tos",
                            .send = send::m_cross_familylol_reward_info_tos,
                            .delay = REWARD_INFO_DELAY});
    addHubPage();
    fillHooks();
}

void CrossConflictController::addHubPage() {
    CrossHubTabs::add(CrossHubTab::CROSS_CONFLICT,
                      {.create = [](const OpenCloseRequest&) { return std::make_unique<CrossConflictView>(); },
                       .atlas = "allPlist/crossConflict.plist",
                       .badge = [] { return crossConflictControllerModel().hasReward(); }});
    // The icon's name must match the one that the model's rewardsChanged() refreshes, or the dot
    // would not follow the flags.
    ActivityIcons::add("quanminkuafu", {.redDot = [] { return crossConflictControllerModel().hasReward(); }});
}

void CrossConflictController::fillHooks() {
    mapHooks().getCrossFlagsData = crossConflictControllerFlagsOnTheMap;
    // On the final's map a tap asks for the flags first; the map panel opens when the reply
    // reaches setCrossFlagsData().
    askFlagsOnMiniMapTap(CrossConflictModel::isInMap2, [] { send::m_cross_familylol_flag_list_tos(); });
}

// Static, so that views can call it without holding the controller. The kind is noted before the
// request is sent, because the handler takes it from there.
void CrossConflictController::m_cross_familylol_reward_tos(int kind) {
    getInstance().pendingReward_ = kind;
    send::m_cross_familylol_reward_tos(kind);
}

// The first push opens the panel and calls hook_map with false; each push with the enemy gate at 0
// or less calls it with true. The order matters when both happen in one push, as for a role that
// enters after the gate has fallen: true has to come last.
void CrossConflictController::m_cross_familylol_info_toc(const moxproto::m_cross_familylol_info_toc& reply) {
    const int64_t mapId = gameGlobal().map.mapId;
    if (!battle_.isOpen()) {
        battle_.open();
        SceneView::getInstance().hook_map(mapId, false);
    }
    // A push that finds no panel is dropped. The next one makes up for it, since each carries all
    // four hp values and the time left.
    if (auto* panel = battle_.get()) panel->setCrossFightInfo(reply);
    if (reply.enmy_door_hp() <= 0) SceneView::getInstance().hook_map(mapId, true);
}

// Takes the role off its mount whatever the boss's state, and whether or not the panel is there.
// Unlike the info push, it doesn't open the panel.
void CrossConflictController::m_cross_familylol_boss_toc(const moxproto::m_cross_familylol_boss_toc& reply) {
    if (ElementsManager::getMyPlayer().mdata.skin.mounts != 0) RoleController::sendMountDown();
    if (auto* panel = battle_.get()) panel->setBossInfo(reply);
}

void CrossConflictController::m_cross_familylol_final_info_toc(
    const moxproto::m_cross_familylol_final_info_toc& reply) {
    if (!final_.isOpen()) final_.open();
    if (auto* panel = final_.get()) panel->setCrossFightInfor(reply);
}

void CrossConflictController::m_cross_familylol_reward_toc(const moxproto::m_cross_familylol_reward_toc& reply) {
    // Taken out before the error check, so that a refused claim leaves nothing pending for a later
    // reply to act on.
    const std::optional<int> kind = std::exchange(pendingReward_, std::nullopt);
    if (!Helper::errorHandler(reply)) return;
    ui::showTip("领取成功");
    // Just the flag of the claimed kind is cleared: kind 1 clears `qu` and leaves `fu` as it was.
    // With nothing pending, neither comparison holds and only the tip is shown.
    if (kind == CONFLICT_REWARD_ZONE) crossConflictControllerModel().setReward_Qu(false);
    if (kind == CONFLICT_REWARD_GRADE) crossConflictControllerModel().setReward_Fu(false);
}
