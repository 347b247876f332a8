/*
 * Gives features free functions over the one SceneController, and a small view of the connection's
 * delay. The functions that move the role fill in a request or a target cell, add a departure and
 * hand both over; the controller holds the state, so nothing is kept here. startTransfer and
 * startChangeMap call SkillModule::forceWay first, which enterPortal does not.
 */
#include "game/scene/SceneModule.h"

#include <fmt/format.h>

#include "engine/Label.h"
#include "engine/Shapes.h"
#include "game/scene/DisplaySwitches.h"
#include "game/scene/Grid.h"
#include "game/scene/SceneController.h"
#include "game/scene/SceneView.h"
#include "game/scene/SkillModule.h"
#include "proto/map.pb.h"
#include "runtime/net/NetManager.h"
#include "runtime/state/GameGlobal.h"
#include "tables/mapClientVO.h"
#include "ui/basics/Colors.h"

namespace SceneModule {
namespace {

class NetStatusView : public Node {
public:
    NetStatusView() : Node({96, 20}) {
        setName("netStatus");
        label_.setAnchorPoint(anchor::LEFT);
        label_.setPosition(24, getHeight() / 2);
        // Draws the stored delay at once, so that the view is not blank until the signal next
        // fires.
        show(static_cast<int>(gameGlobal().netDelay));
        SceneController::getInstance().netStatusChanged.connect(*this, [this](int delay) { show(delay); });
    }

private:
    /// A bar is lit while the delay is below its limit.
    static constexpr int BAR_LIMITS[] = {NetManager::NET_STATUS_LOST, 500, 250, 100};

    void show(int delay) {
        // The limits shrink from left to right, so the count is also the number of bars lit from
        // the left. With NET_STATUS_LOST the largest, 300 is below two limits and gives two yellow
        // bars, 180 gives three green ones.
        const auto lit = std::ranges::count_if(BAR_LIMITS, [delay](int limit) { return delay < limit; });
        const Color color = lit > 2 ? ui::color::green : lit == 2 ? ui::color::yellow : ui::color::red;
        bars_.clear();
        for (int bar = 0; bar < std::ssize(BAR_LIMITS); ++bar)
            bars_.drawSolidRect({bar * 5, 3, 3, 5 + bar * 3}, bar < lit ? color : ui::color::grey);
        label_.setString(lit > 0 ? fmt::format("{}ms", delay) : "已断开");
        label_.setTextColor(color);
    }

    // Member initialisers run before the constructor's body, so both children exist when `show` is
    // first called.
    DrawNode& bars_ = add<DrawNode>();
    Label& label_ = add<Label>("", TextStyle{.fontSize = 14, .outline = 1});
};

}  // namespace

bool alreadyEnterGame() {
    return SceneController::getInstance().hasEntered();
}

void startTransfer(int64_t mapId, int64_t x, int64_t y, int kind, int64_t extra) {
    SkillModule::forceWay();
    moxproto::m_map_transfer_tos request;
    request.set_map_id(mapId);
    request.set_tx(x);
    request.set_ty(y);
    request.set_change_type(kind);
    request.set_extra(extra);
    SceneController::getInstance().requestMove(request, Departure::fromHere());
}

void startChangeMap(int64_t mapId, int64_t x, int64_t y) {
    SkillModule::forceWay();
    SceneController::getInstance().changeMap(mapId, toCell(x, y), Departure::fromHere());
}

void startChangeMap(int64_t mapId) {
    if (const auto map = gameconfig::mapClientVO().find(mapId)) startChangeMap(mapId, map->liveMapX(), map->liveMapY());
}

void enterPortal(const Portal& portal, Departure departure) {
    SceneController& scene = SceneController::getInstance();
    // An answer is already awaited, so `portal` is left unread and the first request's target
    // stands; only the departure is passed on.
    if (isChangingMap()) return scene.leaveBehind(std::move(departure));
    scene.changeMap(portal.tar_Map, portal.arrival, std::move(departure));
}

bool isChangingMap() {
    return SceneController::getInstance().isChangingMap();
}

bool isHideSkillEffect() {
    return ElementsManager::displaySwitches().sceneEffects;
}

bool isHideMapEffect() {
    return ElementsManager::displaySwitches().mapEffect;
}

std::unique_ptr<Node> createNetStatusView() {
    return Node::make<NetStatusView>();
}

}  // namespace SceneModule
