/*
 * Turns the server's tower messages into progress and panels. Entering opens a count until the
 * monsters appear and then one until the challenge ends, and the result message lays the result
 * panel over them. Progress is written from the info reply and from won results, and watchers of
 * the model follow it. Leaving the tower's map ends in cleanUp, which stops the pending timer and
 * closes the counts and the result.
 */
#include "features/instances/runeTower/InfiniteTowerController.h"

#include "features/instances/dungeon/DungeonModel.h"
#include "features/instances/runeTower/InfiniteFBResultView.h"
#include "features/instances/runeTower/InfiniteSkillView.h"
#include "features/instances/runeTower/InfiniteTowerView.h"
#include "features/instances/runeTower/TowerCountViews.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "proto/rune.pb.h"
#include "proto/rune.send.h"
#include "runtime/WorldEntry.h"
#include "runtime/screen/LayerManager.h"
#include "ui/windows/PanelsAhead.h"

FEATURE_ENTRY(InfiniteTowerController)

namespace {

constexpr char ATLAS[] = "allPlist/runeTower.plist";
constexpr char ICON[] = "rune_tower";

InfiniteTowerModel& infiniteTowerControllerModel() {
    return InfiniteTowerModel::getInstance();
}

}  // namespace

void InfiniteTowerController::init() {
    definePanels();
    WorldEntry::ask(*this, {.name = "m_rune_info_tos", .send = send::m_rune_info_tos, .delay = 1});
    onMessage(&InfiniteTowerController::m_rune_info_toc);
    onMessage(&InfiniteTowerController::m_rune_enter_toc);
    onMessage(&InfiniteTowerController::m_rune_challenge_result_toc);

    ActivityIcons::add(ICON, {.redDot = [] { return infiniteTowerControllerModel().isNotice(); }});
    // The red dot depends on progress, so the icon is refreshed whenever that changes.
    ui::watch(this, infiniteTowerControllerModel().progress, [] { ActivityIcons::refresh({ICON}); });

    ui::watch(this, DungeonModel::getInstance().left, [this](int64_t mapId) {
        // Leaving some other instance must not close the tower's panels.
        if (mapId == InfiniteTowerModel::MAP_ID) cleanUp();
    });
    // A teleport or a lost connection also ends a challenge, and brings no quit reply.
    listen<EventType::CHANGED_MAP>([this] {
        if (gameGlobal().map.mapId != InfiniteTowerModel::MAP_ID) cleanUp();
    });
}

void InfiniteTowerController::definePanels() {
    towerPanel_.opensOn(EventType::OPEN_CLOSE_INFINITE_TOWER_VIEW, ATLAS);
    skillPanel_.opensOn(EventType::OPEN_CLOSE_INFINITE_SKILL_VIEW);
    // The slots from here on have no opening event: the message handlers open them directly.
    startCount_.define({.atlases = {ATLAS}, .layer = LayerManager::windowLayer});
    endCount_.define({.atlases = {ATLAS},
                      .layer = LayerManager::uiLayer,
                      .zOrder = 2,
                      .screenAnchor = anchor::TOP,
                      .offset = {0, -120}});
    resultView_.define({.atlases = {ATLAS}, .layer = LayerManager::windowLayer});
}

void InfiniteTowerController::m_rune_info_toc(const moxproto::m_rune_info_toc& reply) {
    infiniteTowerControllerModel().progress.set({reply.type(), reply.level()});
}

void InfiniteTowerController::m_rune_enter_toc(const moxproto::m_rune_enter_toc& reply) {
    // A new entry may come while the counts of an earlier one still run.
    removeCountDowns();
    const int64_t wait = reply.monster_born_timestamp() - gameGlobal().serverTime;
    // With the monsters born 30 seconds ago and 180 seconds to fight, wait is -30 and the end
    // count starts at 150. With the birth 3 seconds ahead, the start count runs for 3 and the end
    // count then gets the full 180.
    if (wait <= 0) return openCountDown(endCount_, {.data = reply.challenge_time() + wait});
    openCountDown(startCount_, {.data = wait});
    // The seconds are copied into the callback, because the reply is a reference that need not
    // live until the timer fires.
    monstersDue_ = after(static_cast<double>(wait), [this, seconds = reply.challenge_time()] {
        startCount_.close();
        openCountDown(endCount_, {.data = seconds});
    });
}

void InfiniteTowerController::openCountDown(PanelSlot& countDown, const OpenCloseRequest& request) {
    countDown.open(request);
    // The challenge's result comes as the server's message, over the count-down: its pictures are decoded meanwhile.
    if (Node* shown = countDown.getNode()) PanelsAhead::mayShow(*shown, resultView_);
}

void InfiniteTowerController::m_rune_challenge_result_toc(const moxproto::m_rune_challenge_result_toc& result) {
    // A lost result names a floor too, but must not count it as cleared.
    if (result.is_win()) infiniteTowerControllerModel().progress.set({result.type(), result.level()});
    showResultView(result);
}

void InfiniteTowerController::showResultView(const moxproto::m_rune_challenge_result_toc& result) {
    // The view takes its result in its constructor, so one left from an earlier challenge is
    // closed and a new one built.
    resultView_.close();
    resultView_.open(
        {.options = TowerResult{result.is_win(),
                                {result.type(), result.level()},
                                result.has_exit_time() ? result.exit_time() : TowerResult::DEFAULT_EXIT_TIME}});
    if (Node* view = resultView_.getNode()) view->setZOrder(PanelManager::getNextOrder());
}

void InfiniteTowerController::removeCountDowns() {
    // Left running, the timer would open the end count after the challenge is over.
    monstersDue_.stop();
    startCount_.close();
    endCount_.close();
}

void InfiniteTowerController::cleanUp() {
    removeCountDowns();
    resultView_.close();
}
