/*
 * Turns the server's family_zhumo records into panels, alerts and main screen state for the guild
 * demon hunt. init wires it once: which event opens which panel, which handler takes which record,
 * and the hook by which the main screen asks whether a mission is under way. A mission record is
 * stored in the model first, and the side panel is then opened, refreshed or closed from that
 * stored copy. The enter reply swaps the entry panel for the instance's panel, which later takes
 * the result. The gather and leave records only raise alerts.
 */
#include "features/guild/familyTeamFight/FamilyTeamFightController.h"

#include "features/guild/familyTeamFight/FamilyTeamFightEvents.h"
#include "features/guild/familyTeamFight/FamilyTeamFightModel.h"
#include "features/guild/familyTeamFight/FamilyTeamFightViews.h"
#include "features/guild/familyTeamFight/FamilyTeamInfoView.h"
#include "features/mainScreen/MainUIEvents.h"
#include "features/mainScreen/MainUIHooks.h"
#include "game/scene/MapPanels.h"
#include "game/scene/SceneModule.h"
#include "game/util/Decorations.h"
#include "proto/family_zhumo.pb.h"
#include "proto/monster.send.h"
#include "runtime/Helper.h"
#include "runtime/screen/LayerManager.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr const char* FAMILY_TEAM_FIGHT_CONTROLLER_ATLAS = "allPlist/familyTeamFight.plist";
/// How far below the middle of the screen's left edge the panels' lower left corners stand, and their heights.
constexpr float INFO_BELOW_MIDDLE = 135, INFO_HEIGHT = 260;
// The panels are placed by the middle of their left edge, so half the height less the drop gives
// the offset: 150 / 2 - 85 = -10 here, and 260 / 2 - 135 = -5 for the side panel.
constexpr float FB_INFO_BELOW_MIDDLE = 85, FB_INFO_HEIGHT = 150;

FamilyTeamFightModel& model() {
    return FamilyTeamFightModel::getInstance();
}

/// A refusal by its code, else a reason without a code as a toast. False when either was shown.
bool showTrouble(int64_t code, const std::string& reason) {
    if (code != 0) return !Helper::errorHandler(code, reason);
    if (reason.empty()) return false;
    // The reason is plain text from the server, escaped so that characters such as < are shown and
    // not read as markup.
    NotifyOnScreen::add(HtmlUtil::escape(reason));
    return true;
}

}  // namespace

FEATURE_ENTRY(FamilyTeamFightController)

void FamilyTeamFightController::init() {
    managerView_.opensOn(EventType::OPEN_CLOSE_FAMILY_TEAM_MANAGER_VIEW,
                         {.atlases = {FAMILY_TEAM_FIGHT_CONTROLLER_ATLAS}});
    // The server shows the checks afresh when they have changed since the panel showed them: the open panel takes them.
    entryView_.opensOn(EventType::OPEN_CLOSE_FAMILY_TEAM_ENTRY_VIEW,
                       {.atlases = {FAMILY_TEAM_FIGHT_CONTROLLER_ATLAS}, .whenOpen = WhenOpen::Rebuild});
    // The two information panels are only defined here, without an opening event: the handlers
    // below open them when a record calls for it.
    infoView_.define({.atlases = {FAMILY_TEAM_FIGHT_CONTROLLER_ATLAS},
                      .layer = LayerManager::uiLayer,
                      .screenAnchor = anchor::LEFT,
                      .offset = {0, INFO_HEIGHT / 2 - INFO_BELOW_MIDDLE}});
    fbInfoView_.define({.atlases = {FAMILY_TEAM_FIGHT_CONTROLLER_ATLAS},
                        .layer = LayerManager::windowLayer,
                        .screenAnchor = anchor::LEFT,
                        .offset = {0, FB_INFO_HEIGHT / 2 - FB_INFO_BELOW_MIDDLE},
                        // The window layer is drawn smaller about its middle on a narrow screen: this takes its left
                        // edge back to the screen's.
                        .offsetNow = [] {
                            // A function, not a fixed offset, because the screen's width can
                            // change after init has run.
                            return Vec2{-GameUtil::getOffsetByScale().x, 0};
                        }});
    listen<EventType::SEND_TOUCH_FAMILIY_RAMDON_MONSTER>(
        [](const DemonTouch& touch) { send::m_monster_touch_tos(touch.id, TOUCH_DEMON); });
    listen<EventType::UPDATE_FUBEN_STATE>([this](const FubenState& fuben) {
        // The side panel is hidden, not closed, inside an instance, so it comes back with its
        // state when the role leaves.
        if (FamilyTeamInfoView* info = infoView(); info && model().isOnTask()) info->setPanelVisible(!fuben.state);
    });
    // The instance's panel opens at the enter reply and goes with the first map other than the instance's.
    MapPanels::add(fbInfoView_, MapPanels::ofMap(DEMON_SLAYING_MAP_ID), MapPanelCue::Owner);
    // These two handlers show the refusal in the record themselves, through showTrouble.
    onMessage(&FamilyTeamFightController::m_family_zhumo_mission_toc, Refusal::Handled);
    onMessage(&FamilyTeamFightController::m_family_zhumo_panel_toc, Refusal::Handled);
    onMessage(&FamilyTeamFightController::m_family_zhumo_enter_toc);
    onMessage(&FamilyTeamFightController::m_family_zhumo_challenge_result_toc);
    onMessage(&FamilyTeamFightController::m_family_zhumo_gather_toc);
    onMessage(&FamilyTeamFightController::m_family_zhumo_leave_toc);
    // The hook reads the model at each call, so the main screen needs no knowledge of this
    // feature's classes.
    mainUIHooks().isOnFamilyTeamTask = [] { return model().isOnTask(); };
}

FamilyTeamInfoView* FamilyTeamFightController::infoView() const {
    return infoView_.get();
}

FamilyTeamFBInfoView* FamilyTeamFightController::fbInfoView() const {
    return fbInfoView_.get();
}

void FamilyTeamFightController::m_family_zhumo_mission_toc(const moxproto::m_family_zhumo_mission_toc& record) {
    // Stored before anything else, refusals too: isOnTask reads succ from the stored record, so a
    // failed record ends the mission for the side panel and for listeners of the event below.
    model().setTeamFightInfo(record);
    if (record.succ())
        closePanel(EventType::OPEN_CLOSE_FAMILY_TEAM_MANAGER_VIEW);
    else
        showTrouble(record.error_code(), record.reason());
    updateFamilyTeamInfoView();
    dispatchEvent<EventType::UPDATE_FAMILY_TEAM_IFNO_VIEW>();
}

void FamilyTeamFightController::updateFamilyTeamInfoView() {
    if (!model().isOnTask()) {
        infoView_.close();
        dispatchEvent<EventType::CHANGE_MAINUI_STATE>({MAINUI_STATE_NORMAL});
        return;
    }
    // The main screen's state is sent only when the panel newly opens; a later record of the same
    // mission, such as one with a higher run count, just refreshes the data.
    if (!infoView_.isOpen()) {
        infoView_.open();
        dispatchEvent<EventType::CHANGE_MAINUI_STATE>({MAINUI_STATE_NORMAL});
    }
    if (FamilyTeamInfoView* info = infoView()) info->updateFightInfoData();
}

void FamilyTeamFightController::m_family_zhumo_panel_toc(const moxproto::m_family_zhumo_panel_toc& record) {
    if (showTrouble(record.error_code(), record.reason())) return;
    OpenCloseRequest request;
    request.options = record;
    openPanel(EventType::OPEN_CLOSE_FAMILY_TEAM_ENTRY_VIEW, request);
}

void FamilyTeamFightController::m_family_zhumo_enter_toc(const moxproto::m_family_zhumo_enter_toc& record) {
    closePanel(EventType::OPEN_CLOSE_FAMILY_TEAM_ENTRY_VIEW);
    // A repeated enter reply updates the panel that is already open, for instance with a new end
    // time.
    if (!fbInfoView_.isOpen()) fbInfoView_.open();
    if (FamilyTeamFBInfoView* info = fbInfoView()) info->updateEnter(record);
}

void FamilyTeamFightController::m_family_zhumo_challenge_result_toc(
    const moxproto::m_family_zhumo_challenge_result_toc& record) {
    // A result that comes after the panel has gone is dropped.
    if (FamilyTeamFBInfoView* info = fbInfoView()) info->updateResult(record);
}

void FamilyTeamFightController::m_family_zhumo_gather_toc(const moxproto::m_family_zhumo_gather_toc& record) {
    // At most one gather alert stands: a newer call replaces the older, whose cell may be out of
    // date.
    ui::removeSelf(gatherAlert_);
    // Copied out as numbers because the button's callback runs after the record's reference has
    // ended.
    const int64_t mapId = record.map_id(), x = record.tx(), y = record.ty();
    gatherAlert_ = ui::createAlertView(
        {.desc = Markup("队长正在集合队伍前往诛魔，是否立即传送？"),
         .btns = {{"取 消", [] {}}, {"传 送", [mapId, x, y] { SceneModule::startTransfer(mapId, x, y, 0); }}},
         .alertTag = "alertFightView",
         .needCheckBox = false});
}

// Only tells the player; the mission itself ends through a mission record.
void FamilyTeamFightController::m_family_zhumo_leave_toc(const moxproto::m_family_zhumo_leave_toc&) {
    ui::createAlertView({.desc = Markup("今日诛魔任务已完成，自动退出诛魔队伍"),
                         .btns = {{"确 定", [] {}}},
                         .alertTag = "alertLeaveView",
                         .needCheckBox = false});
}
