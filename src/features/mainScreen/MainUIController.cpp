/*
 * Wires the main screen to the rest of the game: game events and server messages come in here and
 * go to the model, to the frame or out again as other events. The frame is built on the first
 * GAME_ENTER; state changes and safe-area news that arrive earlier are kept in `state_` and
 * `isSafe_` and handed to its constructor. From then on the same handlers pass each change
 * straight to the frame. The overlays are defined once in `init` and open by their own events,
 * apart from the PK value panel, which `openPkValueClearView` opens.
 */
#include "features/mainScreen/MainUIController.h"

#include "features/mainScreen/MainUIModel.h"
#include "features/mainScreen/frame/HideEffectLayer.h"
#include "features/mainScreen/frame/MainUIView.h"
#include "features/mainScreen/frame/MainUIView1.h"
#include "features/mainScreen/head/BuffStateView.h"
#include "features/mainScreen/head/HpWarningView.h"
#include "features/mainScreen/head/PkValueClearView.h"
#include "features/mainScreen/target/SelectTargetLayer.h"
#include "game/role/RoleEvents.h"
#include "game/role/RoleModel.h"
#include "game/scene/SceneEvents.h"
#include "game/widgets/FloatingWindow.h"
#include "proto/main_ui.send.h"
#include "proto/pk.pb.h"
#include "proto/pk.send.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/state/DataGlobal.h"
#include "ui/notices/CodeReason.h"

FEATURE_ENTRY(MainUIController);

namespace {

// Both are orders within `uiLayer`, so the target list and the effect settings are drawn over the
// frame.
constexpr int FRAME_Z = 10, OVERLAY_Z = 100;
constexpr int FAMILY_HINT_LEVEL = 45;

MainUIModel& mainUIControllerModel() {
    return MainUIModel::getInstance();
}

// The review screen needs both the server flag and its config; with the flag alone the ordinary
// frame is built.
std::unique_ptr<MainUIFrame> makeFrame(MainUIOptions options) {
    if (dataGlobal().isShenHeFu() && dataGlobal().shenHeConfig) return std::make_unique<MainUIView1>(options);
    return std::make_unique<MainUIView>(options);
}

/// The dots that need no other feature.
void addOwnNotices() {
    // A role without a family gets the dot from level 45 on: at 44 there is none, and joining a
    // family takes it away.
    FuncNotices::add("family", [] { return myRole().level() >= FAMILY_HINT_LEVEL && myRole().family_id() == 0; });
    for (const char* key : {"hunqi", "college", "shenqi", "suit"})
        FuncNotices::add("stronger", [key] { return FuncNotices::get(key).shown; });
}

}  // namespace

void MainUIController::init() {
    listenToEvents();
    listenToServer();
    defineOverlays();
    addOwnNotices();
    FloatingWindow2::declareShownGrey();
}

void MainUIController::listenToEvents() {
    listen<EventType::GAME_ENTER>(&MainUIController::enterGame);
    listen<EventType::CHANGED_MAP>(&MainUIController::followMap);
    listen<EventType::ROLE_ACTOR_BUFFS_CHANGE>([] { mainUIControllerModel().updateActorBuffs(myRole().buffs()); });
    listen<EventType::CHANGE_MAINUI_STATE>(&MainUIController::changeState);
    listen<EventType::NOTIFY_SAFE_AREA>(&MainUIController::notifySafeArea);
    // Asks the server and changes nothing locally: the role gets its new mode in
    // `m_role2_pkmodemodify_toc`, when the reply comes.
    listen<EventType::REQUEST_PKMODE_CHANGE>(
        [](const PkModeChange& change) { send::m_role2_pkmodemodify_tos(change.pk_mode); });
}

void MainUIController::listenToServer() {
    onMessage(&MainUIController::m_role2_pkmodemodify_toc);
    onMessage(&MainUIController::m_search_around_skip_toc, Refusal::Handled);
    onMessage<moxproto::m_icon_list_toc>(
        [](const moxproto::m_icon_list_toc& list) { mainUIControllerModel().onSaveIconList(list); });
    onMessage<moxproto::m_icon_switch_toc>(
        [](const moxproto::m_icon_switch_toc& change) { mainUIControllerModel().onIconSwitch(change); });
    onMessage<moxproto::m_icon_switch_list_toc>(
        [](const moxproto::m_icon_switch_list_toc& changes) { mainUIControllerModel().onIconListSwitch(changes); });
    onMessage<moxproto::m_role2_popups_toc>(
        [](const moxproto::m_role2_popups_toc& reply) { mainUIControllerModel().setSeverContorIcon(reply); });
    onMessage<moxproto::m_search_around_info_toc>(
        [](const moxproto::m_search_around_info_toc& reply) { mainUIControllerModel().setKilledRoleName(reply); });
    onMessage<moxproto::m_role2_world_lv_info_toc>([](const moxproto::m_role2_world_lv_info_toc& reply) {
        // The model is set before the event goes out, so a listener that reads the model finds the
        // new level.
        mainUIControllerModel().setWorldLevel(reply);
        dispatchEvent<EventType::WORLDLEVEL_INFO>(reply);
    });
}

void MainUIController::defineOverlays() {
    targetList_.opensOn(EventType::OPEN_CLOSE_SELECT_TARGET_VIEW, {.atlases = {"mainui"},
                                                                   .whenOpen = WhenOpen::Close,
                                                                   .layer = LayerManager::uiLayer,
                                                                   .zOrder = OVERLAY_Z,
                                                                   .screenAnchor = anchor::BOTTOM_RIGHT,
                                                                   .offset = {-344, 150}});
    // Used as a gate for its side effect: it closes the target list before the effect settings
    // open, and its constant true never holds them back.
    const auto closeTargetList = [this](const OpenCloseRequest&) {
        targetList_.close();
        return true;
    };
    hideEffects_.opensOn(EventType::OPEN_CLOSE_HIDE_EFFECT_VIEW, {.atlases = {"mainui"},
                                                                  .gate = closeTargetList,
                                                                  .layer = LayerManager::uiLayer,
                                                                  .zOrder = OVERLAY_Z,
                                                                  .screenAnchor = anchor::BOTTOM_LEFT,
                                                                  .offset = {390, 26}});
    buffList_.opensOn(EventType::OPEN_CLOSE_BUFF_STATE_VIEW);
    hpWarning_.opensOn(EventType::OPEN_CLOSE_HP_WARNING_VIEW, {.layer = LayerManager::fullLayer});
    pkValueClear_.define();
}

MainUIFrame* MainUIController::getMainUIView() {
    return getInstance().frame_.get();
}

void MainUIController::enterGame() {
    // The buffs of a login come with the role, without an event.
    mainUIControllerModel().updateActorBuffs(myRole().buffs());
    // A later GAME_ENTER keeps a frame that is still there, but the buffs above and the requests
    // below are renewed each time.
    if (!frame_) {
        auto frame = makeFrame({.state = state_, .isSafe = isSafe_});
        // The parts look for the frame while they are being built.
        frame_ = *frame;
        // The layer takes ownership here; `frame_` merely refers to the frame, and had to be set
        // before the move emptied the local pointer.
        LayerManager::uiLayer().addChild(std::move(frame), FRAME_Z);
    }
    send::m_role2_popups_tos();
    dispatchEvent<EventType::REQUEST_RECEIVE_MAIL>();
    dispatchEvent<EventType::SYSTEM_OPEN_DAY_CHANGED_CHECK>();
}

void MainUIController::followMap() {
    // An instance resets the screen through `changeState`, so `state_` becomes normal too.
    // Elsewhere the frame's own state is applied again, not `state_`, because the two can differ:
    // a tap on the role head puts the frame in state 1 while `state_` stays 2, and using `state_`
    // would fold the open menu.
    if (MainUIModel::isInFuben()) {
        changeState({MAINUI_STATE_NORMAL});
    } else if (frame_) {
        // The state stays, but what an instance has taken away must come back.
        frame_->updateState(frame_->getUIState());
    }
}

void MainUIController::changeState(const MainUIStateChange& change) {
    // Stored even without a frame: a request for state 3 before the login makes the frame start
    // hidden, unless the map forces the normal state.
    state_ = change.state;
    if (frame_) frame_->updateState(state_);
}

void MainUIController::notifySafeArea(bool inSafeArea) {
    isSafe_ = inSafeArea;
    if (frame_) frame_->updateForNotifySafeArea(inSafeArea);
}

void MainUIController::requestWorldlevel() {
    send::m_role2_world_lv_info_tos();
}

void MainUIController::m_role2_pkmodemodify_toc(const moxproto::m_role2_pkmodemodify_toc& reply) {
    // The role is updated first, so that listeners of MAINUI_PKMODE_CHANGE already read the new
    // mode from it.
    RoleModel::getInstance().setModel([&reply](auto& role) { role.mutable_base()->set_pk_mode(reply.pk_mode()); });
    dispatchEvent<EventType::MAINUI_PKMODE_CHANGE>({reply.pk_mode()});
}

void MainUIController::m_search_around_skip_toc(const moxproto::m_search_around_skip_toc& reply) {
    // A code of 0 passes silently; just positive codes are shown to the player.
    if (reply.err_code() > 0) ui::showCodeReason(reply.err_code());
}
