#include "game/scene/SceneController.h"

#include "base/Clock.h"
#include "config/MapGrid.h"
#include "config/messages/MessageCatalog.h"
#include "engine/Stage.h"
#include "engine/TextureCache.h"
#include "engine/text/GlyphAtlas.h"
#include "game/role/RoleEvents.h"
#include "game/role/RoleModel.h"
#include "game/scene/DisplaySwitches.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/MapContents.h"
#include "game/scene/MapPanels.h"
#include "game/scene/MapRules.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/SceneView.h"
#include "game/scene/SkillModule.h"
#include "game/settings/SettingEvents.h"
#include "game/settings/SettingModel.h"
#include "proto/map.pb.h"
#include "proto/map.send.h"
#include "runtime/Helper.h"
#include "runtime/Hook.h"
#include "runtime/net/NetManager.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "runtime/time/FrameWatch.h"

FEATURE_ENTRY(SceneController)

namespace {

constexpr double HEARTBEAT_POLL = 0.2;
constexpr double MOVE_PATIENCE = 3;
/// How long what the role leaves behind waits for the arrival, when the request is neither refused nor answered.
constexpr double DEPARTURE_PATIENCE = 10;
/// After an arrival, the frames that still lack some of the new map's pictures belong to its load; a device that
/// cannot catch up meanwhile is measured all the same.
constexpr int64_t LONGEST_PICTURE_LOAD_MS = 5000;

constexpr std::pair<HideType, std::string_view> SWITCH_OF_SETTING[] = {
    {HideType::Role, "role"},           {HideType::Monster, "monster"},         {HideType::RoleTitle, "roletitle"},
    {HideType::SelfTitle, "selftitle"}, {HideType::SkillEffect, "skilleffect"}, {HideType::GodWar, "godWar"},
};

/// Taken out before any news goes round, for a listener may start the next teleport and store its own.
std::function<void()> takeArrivalAction() {
    return std::exchange(dataGlobal().change_map_callback, nullptr);
}

}  // namespace

void SceneController::init() {
    onMessage(&SceneController::m_map_enter_toc);
    onMessage(&SceneController::m_map_change_map_toc, Refusal::Handled);
    onMessage(&SceneController::m_map_transfer_toc, Refusal::Handled);
    onMessage(&SceneController::m_map_option_toc);
    onMessage<moxproto::m_map_next_wave_toc>(
        [](const moxproto::m_map_next_wave_toc& wave) { dispatchEvent<EventType::NEXT_WAVE_BOSS>(wave); });
    MapContents::listenTo(*this);
    FrameWatch::getInstance().isLoadingMap = [] {
        return SceneController::existing() && SceneController::existing()->isLoadingMap();
    };

    sceneHooks().cellReached.connect(*this, [this](Cell) { checkSafeArea(); });
    MoveHooks& moves = MoveHooks::getInstance();
    moves.sent = guard([this](const MessageKind& request) { depart(Departure::fromHere(), request.key()); });
    moves.refused = guard([this](const MessageKind& reply) {
        if (move_ && move_->answer == reply.key()) endMove();
    });
    listen<EventType::GAME_NET_DISCONNECT>([this] {
        SkillModule::forceWay();
        endMove();
    });
    listen<EventType::ROLE_MP_HP_CHANGED>([] {
        if (MyPlayer* me = ElementsManager::justGetMyPlayer()) {
            me->mdata.max_hp = myRole().fight().max_hp();
            me->updateCurrentHp(myRole().fight().hp());
        }
    });
    followSettings();
    linkConnection();
}

void SceneController::linkConnection() {
    NetManager::getInstance().scene = {
        .alreadyEnterGame = [this] { return hasEntered_; },
        .resetLastNetPackage =
            [this] {
                heartbeat_.stop();
                heartbeat_ = every(HEARTBEAT_POLL, [] { NetManager::getInstance().requestHeartBeat(); });
            },
        .stopHeartBeat = [this] { heartbeat_.stop(); },
        .updateNetStatusView = [this](int delay) { netStatusChanged.emit(delay); },
    };
}

void SceneController::followSettings() {
    listen<EventType::HIDE_SETTING_UPDATE>([](const HideSetting& change) {
        for (const auto& [setting, kind] : SWITCH_OF_SETTING) {
            if (setting == change.hideType) ElementsManager::getAndHideRoleTiltleAndSkillEffect(kind, change.isHide);
        }
    });
    // A frame later, so that the player's own choice gets its tip first.
    listen<EventType::SYSTEM_CONFIG_CHANGE>([this] { after(0, &SceneController::applySettings); });
    // A slow device does without the other players until the next map.
    listen<EventType::HIDE_SCENE_ALL>([] {
        for (const char* kind : {"role", "godWar", "mapEffect"})
            ElementsManager::getAndHideRoleTiltleAndSkillEffect(kind, true, true);
    });
}

void SceneController::applySettings() {
    ElementsManager::getAndHideRoleTiltleAndSkillEffect("mapEffect", false, true);
    for (const auto& [setting, kind] : SWITCH_OF_SETTING)
        ElementsManager::getAndHideRoleTiltleAndSkillEffect(kind, SettingModel::getInstance().isHidden(setting), true);
}

bool SceneController::isLoadingMap() const {
    if (isChangingMap()) return true;
    const bool picturesDue = Stage::existing() && Stage::existing()->getPicturesLeftOut() > 0;
    return picturesDue && Clock::ticksMs() - arrivedAtMs_ < LONGEST_PICTURE_LOAD_MS;
}

void SceneController::requestEntry(int64_t mapId) {
    loggingIn_ = true;
    send::m_map_enter_tos(mapId);
}

void SceneController::requestMove(const ProtoManager::Message& request, Departure departure) {
    if (!ProtoManager::send(request)) return;
    depart(std::move(departure), MessageCatalog::of(request).key());
    awaitingMove_.stop();
    awaitingMove_ = after(MOVE_PATIENCE, [] {});
}

void SceneController::changeMap(int64_t mapId, Cell cell, Departure departure) {
    moxproto::m_map_change_map_tos request;
    request.set_map_id(mapId);
    request.set_tx(cell.x);
    request.set_ty(cell.y);
    requestMove(request, std::move(departure));
}

void SceneController::leaveBehind(Departure departure) {
    if (move_ && departure.leavesPanels()) move_->departure = std::move(departure);
}

void SceneController::depart(Departure departure, std::uint32_t answer) {
    move_ = Move{std::move(departure), answer};
    moveExpiry_.stop();
    moveExpiry_ = after(DEPARTURE_PATIENCE, &SceneController::endMove);
}

void SceneController::endMove() {
    move_.reset();
    moveExpiry_.stop();
}

void SceneController::m_map_enter_toc(const moxproto::m_map_enter_toc& reply) {
    awaitingMove_.stop();
    SceneView& view = SceneView::getInstance();
    if (!view.loadMap(reply.map_id())) return;
    // Panels built on the arrival read the end time of the map they stand on, or none until the server tells it.
    callHook(sceneHooks().forgetSpareTime);
    applySettings();
    MyPlayer& me = view.myPlayer();
    me.updateData(reply.role());
    me.id = dataGlobal().myId;
    ElementsManager::applyDisplaySwitches(me);
    MapContents::show(reply.contents());
    view.lookAtMyPlayer();
    SkillModule::crossInto(reply.map_id(), [&] { announceEntry(reply.transferred()); });
}

void SceneController::announceEntry(bool transferred) {
    const auto onArrival = takeArrivalAction();
    inSafeArea_.reset();
    checkSafeArea();
    // The load is no measure of the device's frame rate.
    FrameWatch::getInstance().restart();
    arrivedAtMs_ = Clock::ticksMs();
    if (std::exchange(loggingIn_, false)) {
        hasEntered_ = gameGlobal().alreadyEnterGame = true;
        Stage::getInstance().getGlyphs().learnStyles();
        TextureCache::getInstance().setScreenBudget(TextureCache::WORLD_BUDGET);
        gameGlobal().alreadyEnterTime = gameGlobal().serverTime;
        closePanel(EventType::OPEN_CLOSE_LOGIN_LODING_VIEW);
        dispatchEvent<EventType::GAME_ENTER>();
    }
    leavePanelsOnArrival();
    dispatchEvent<EventType::MAP_ENTER>();
    // The in-map panels go and come with the map before its change is told, so that no listener of it finds the panels
    // of the map left.
    MapPanels::arriveOn(gameGlobal().map.mapId);
    dispatchEvent<EventType::CHANGED_MAP>();
    dispatchEvent<EventType::CHANGED_MAP_A>();
    if (transferred) dispatchEvent<EventType::MAP_TRANSFER_SUCC>();
    dispatchEvent<EventType::NOTIFY_CHANGE_CELL>();
    callHook(onArrival);
}

void SceneController::leavePanelsOnArrival() {
    const int64_t mapId = gameGlobal().map.mapId;
    const int64_t left = std::exchange(mapId_, mapId);
    const bool wasInInstance = std::exchange(inInstance_, GameUtil::isCopyFBMap());
    if (const auto move = std::exchange(move_, std::nullopt)) {
        moveExpiry_.stop();
        return move->departure.arriveOn(mapId);
    }
    // Taken into an instance by the server alone (a team's start, a match found), the role leaves every window it
    // had open outside: they would only cover the fight. Between the maps of one instance, what it opened stays.
    if (inInstance_ && !wasInInstance) Departure::from(left).arriveOn(mapId);
}

void SceneController::m_map_change_map_toc(const moxproto::m_map_change_map_toc& reply) {
    awaitingMove_.stop();
    if (Helper::errorHandler(reply)) return;
    endMove();
    SkillModule::forceWay();
}

void SceneController::m_map_transfer_toc(const moxproto::m_map_transfer_toc& reply) {
    awaitingMove_.stop();
    const auto onArrival = takeArrivalAction();
    // A teleport within the map, or a refused one: the role stays where its panels are.
    endMove();
    if (!Helper::errorHandler(reply)) return;
    SkillModule::forceWay();
    MapContents::place(ElementsManager::getMyPlayer(), reply.pos());
    dispatchEvent<EventType::MAP_TRANSFER_SUCC>();
    callHook(onArrival);
}

void SceneController::m_map_option_toc(const moxproto::m_map_option_toc& option) {
    const SpareTime time{option.countdown()};
    callHook(sceneHooks().setSpareTime, time);
    dispatchEvent<EventType::UPDATE_SPARE_TIME>(time);
}

void SceneController::checkSafeArea() {
    const MapGrid* grid = SceneView::getInstance().grid();
    const bool safe = grid && grid->isSafe(ElementsManager::getMyPlayer().lastCell);
    if (std::exchange(inSafeArea_, safe) != safe) dispatchEvent<EventType::NOTIFY_SAFE_AREA>(safe);
}
