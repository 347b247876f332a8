/*
 * Connects the climbing tower's panels, server messages and map events, keeping what the server
 * tells in CrossServerModel. A climb runs as a loop: climbToward() notes the target and the
 * current floor in climb_ and walks the role to an exit, the step onto it makes the cellReached
 * hook ask the server for the jump, and the map change calls walkOn(), which sets out again from
 * the new floor until the target is reached.
 */
#include "features/crossServer/climbTower/ClimbTowerController.h"

#include "config/InstanceMaps.h"
#include "features/crossServer/CrossHubTabs.h"
#include "features/crossServer/CrossServerModel.h"
#include "features/crossServer/climbTower/CsClimbTowerInfoView.h"
#include "features/crossServer/climbTower/CsClimbTowerView.h"
#include "features/crossServer/kuafu/KuafuController.h"
#include "game/scene/MapPanels.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/SkillModule.h"
#include "proto/cross_climb.pb.h"
#include "proto/cross_climb.send.h"
#include "runtime/state/GameGlobal.h"

FEATURE_ENTRY(ClimbTowerController)

namespace {

CrossServerModel& climbTowerControllerModel() {
    return CrossServerModel::getInstance();
}

}  // namespace

void ClimbTowerController::init() {
    CrossHubTabs::add(CrossHubTab::CLIMB_TOWER,
                      {.create = [](const OpenCloseRequest&) { return std::make_unique<CsClimbTowerLayer>(); },
                       .atlas = "allPlist/climbenter.plist"});
    route_.define();
    listen<EventType::OPEN_CLOSE_CS_CLIMB_TOWER_VIEW>(&ClimbTowerController::openCloseCsClimbTowerView);
    hud_.define(FbBaseView::rules(CROSS_HUD_TOP));
    MapPanels::add(hud_, CrossServerModel::isTowerFloor);
    listen<EventType::OPEN_CLOSE_CS_SEVER_INFO_VIEW>([this] { hud_.close(); });
    // Stepping on an exit of a floor asks the server for the jump.
    sceneHooks().cellReached.connect(*this, [](Cell cell) {
        // The hook fires on other maps too, where a cell could match a tower exit's coordinates by
        // chance.
        if (CrossServerModel::isTowerFloor(CrossServerModel::currentMap())) m_cross_climb_jump_tos_x_y(cell.x, cell.y);
    });

    listen<EventType::CHANGED_MAP>(&ClimbTowerController::walkOn);

    onMessage(&ClimbTowerController::m_cross_climb_points_toc);
    onMessage<moxproto::m_cross_climb_rank_toc>([](const moxproto::m_cross_climb_rank_toc& reply) {
        climbTowerControllerModel().setClimbRankInfo({reply.list().begin(), reply.list().end()});
    });
    onMessage<moxproto::m_cross_climb_notify_toc>(
        [](const moxproto::m_cross_climb_notify_toc& reply) { climbTowerControllerModel().climbNotify.emit(reply); });
    onMessage<moxproto::m_cross_climb_pig_toc>([this](const moxproto::m_cross_climb_pig_toc& reply) {
        // A time that arrives while the side panel is closed is dropped, not kept for its next
        // opening.
        if (hud_.isOpen() && reply.has_time()) climbTowerControllerModel().luckPigTime.set(reply.time(), true);
    });
    onMessage<moxproto::m_cross_climb_way_toc>([](const moxproto::m_cross_climb_way_toc& reply) {
        // The point is filed under the map on which the role stands as the reply arrives.
        climbTowerControllerModel().setMapClimbPoint(CrossServerModel::currentMap(), reply.point());
    });
    onMessage<moxproto::m_cross_climb_info_toc>([](const moxproto::m_cross_climb_info_toc& reply) {
        // Each reply carries the value of one type, so it is merged into the rows; the same type
        // sent again replaces its old value.
        climbTowerControllerModel().climbInfo.edit([&reply](auto& rows) { rows[reply.type()] = reply.value(); });
    });
}

void ClimbTowerController::openCloseCsClimbTowerView(const OpenCloseRequest& request) {
    if (request.closes()) return route_.close();
    // A request without an index means entering the tower, so it goes to the server for the first
    // floor and opens no panel here.
    if (!request.index) return KuafuController::m_cross_server_enter_tos(CROSS_TOWER_FIRST_MAP_ID);
    if (!route_.isOpen()) route_.open(request);
}

void ClimbTowerController::m_cross_climb_points_toc(const moxproto::m_cross_climb_points_toc& reply) {
    climbTowerControllerModel().setClimbPoint(reply);
    // The route panel opens by itself only on a tower floor other than the top one, and a panel
    // that is already open is left as it is.
    const bool due = CrossServerModel::isTowerFloor(CrossServerModel::currentMap()) &&
                     climbTowerControllerModel().isCrossCrossLine() && !climbTowerControllerModel().getIsGuideFlag() &&
                     !route_.isOpen();
    if (due && CrossServerModel::currentMap() != CROSS_TOWER_TOP_MAP_ID)
        route_.open({.index = CsClimbTowerView::ROUTE_INDEX});
}

void ClimbTowerController::climbToward(int64_t targetMap) {
    auto& climb = getInstance().climb_;
    // Dropped before the lookup, so that a target without an exit here leaves no earlier climb for
    // walkOn() to resume.
    climb.reset();
    const auto exit = climbTowerControllerModel().getCorrectPointConfig(targetMap);
    if (!exit) return;
    // The exit is a cell of this floor: the server takes the role on from there, by the jump that the step asks.
    climb = Climb{.target = targetMap, .from = CrossServerModel::currentMap()};
    SkillModule::mapMove(CrossServerModel::currentMap(), exit->x(), exit->y());
}

/// A climb goes on from the floor that its exit led to, until the role stands on its floor or off the tower.
void ClimbTowerController::walkOn() {
    // Taking the climb out first means that any map change ends it unless climbToward() starts it
    // anew. With target C and an exit from A to B, arriving on B walks on with from = B, while
    // arriving on C, or on a map outside the tower, stops.
    const auto climb = std::exchange(climb_, std::nullopt);
    const int64_t here = CrossServerModel::currentMap();
    if (climb && here != climb->from && here != climb->target && CrossServerModel::isTowerFloor(here))
        climbToward(climb->target);
}

void ClimbTowerController::m_cross_climb_jump_tos(int64_t exitId) {
    // Noted before the request goes out, while the current map is still the floor being left.
    climbTowerControllerModel().setBeforeJumpMapId(CrossServerModel::currentMap());
    send::m_cross_climb_jump_tos(CrossServerModel::currentMap(), static_cast<int32_t>(exitId));
}

void ClimbTowerController::m_cross_climb_jump_tos_x_y(int64_t x, int64_t y) {
    // Counted on each axis, diagonals included: an exit at (20, 30) answers to (21, 29) but not to
    // (22, 30). The first match returns, so one step asks for at most one jump.
    constexpr int64_t REACH = 1;
    for (const auto& exit : gameconfig::crossClimbPoint()) {
        if (std::abs(exit.x() - x) <= REACH && std::abs(exit.y() - y) <= REACH)
            return m_cross_climb_jump_tos(exit.id());
    }
}
