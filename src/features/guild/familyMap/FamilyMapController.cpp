/*
 * Runs the client's side of the guild escort from the server's records. Each escort record goes
 * into FamilyMapModel first; then the open panels, the side panel, the offer of another run, the
 * route arrows and the mission tracker are brought in line with it. Position records touch only
 * the cart's place and the side panel. init has to run first, as it defines the panels, subscribes
 * to the messages and fills the hooks through which other features ask whether an escort is
 * running.
 */
#include "features/guild/familyMap/FamilyMapController.h"

#include <cmath>

#include "config/InstanceMaps.h"
#include "config/WorldConstants.h"
#include "features/guild/family/FamilyModel.h"
#include "features/guild/familyMap/FamilyMapModel.h"
#include "features/guild/familyMap/FamilyMapViews.h"
#include "features/instances/InstanceEvents.h"
#include "features/mainScreen/MainUIEvents.h"
#include "features/mainScreen/MainUIHooks.h"
#include "features/quests/mission/MissionEvents.h"
#include "features/quests/mission/tracker/TrackerRegistry.h"
#include "features/quests/npcTalk/NpcTalkModel.h"
#include "game/scene/ElementsManager.h"
#include "game/scene/Grid.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/SceneModule.h"
#include "game/scene/SceneView.h"
#include "game/scene/SkillModule.h"
#include "game/scene/Travel.h"
#include "game/scene/elements/MyPlayer.h"
#include "proto/family.send.h"
#include "runtime/screen/LayerManager.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "tables/mapServerVO.h"
#include "tables/npcBaseVo.h"
#include "ui/windows/AlertView.h"

namespace {

constexpr const char* FAMILY_MAP_CONTROLLER_ATLAS = "allPlist/familyMap.plist";
constexpr int SAMPLE_STEP = 3;
constexpr double CALLBACK_LASTS = 5;
// The side panel's bottom left corner stands at the screen's left edge, this far below the middle of its height,
// above the joystick.
constexpr float INFO_BELOW_MIDDLE = 100, INFO_HEIGHT = 237;

/// The cell that the arrows of each map of the route lead to.
const std::map<int64_t, Cell> ESCORT_GUIDE_TARGETS{
    {GUILD_MAP_ID, {33, 84}}, {MAIN_CITY_MAP_ID, {251, 82}}, {ESCORT_DELIVERY_MAP_ID, {43, 52}}};

FamilyMapModel& familyMapControllerModel() {
    return FamilyMapModel::getInstance();
}

void openEnvoyTalk() {
    GameUtil::openNpcTalk(FamilyMapController::GUILD_MAP_ENVOY_NPC_ID);
}

void walkToEnvoy() {
    const auto npc = gameconfig::npcBaseVo().find(FamilyMapController::GUILD_MAP_ENVOY_NPC_ID);
    // Without a config row for the envoy there is nowhere to walk, and the request is dropped
    // silently.
    if (!npc) return;
    SkillModule::mapMove(npc->mapid(), npc->xpos(), npc->ypos(), ElementsManager::TYPE_NPC, openEnvoyTalk);
}

/// The tracker's escort line: the runs of today, for a role whose guild is known to the client.
MaybeEntry escortTrackerLine(gameconfig::activitySortRow row) {
    const auto& guild = FamilyModel::getInstance().getFamilyInfo();
    // Family id 0 means that no guild is known yet; an empty entry keeps the line out of the
    // tracker even if escort runs have been reported.
    if (guild.family_id() == 0) return {};
    return getFamilyYunSongInfo(row, guild.level(), familyMapControllerModel().getYunSongData().remain_times());
}

}  // namespace

FEATURE_ENTRY(FamilyMapController)

void FamilyMapController::init() {
    mapView_.opensOn(EventType::OPEN_CLOSE_FAMILYMAP_VIEW, {.atlases = {FAMILY_MAP_CONTROLLER_ATLAS}});
    taskView_.opensOn(EventType::OPEN_CLOSE_FAMILYMAP_TASK_VIEW, {.atlases = {FAMILY_MAP_CONTROLLER_ATLAS}});
    finishView_.opensOn(EventType::OPEN_CLOSE_FAMILYMAP_TASK_FINISH_VIEW, {.atlases = {FAMILY_MAP_CONTROLLER_ATLAS}});
    // The offset moves the panel's center: 237 / 2 - 100 = 18.5 above the screen's middle, so its
    // edges lie 100 below and 137 above it. Unlike the three panels above, this one is tied to no
    // event and is opened by an escort record.
    infoView_.define({.atlases = {FAMILY_MAP_CONTROLLER_ATLAS},
                      .layer = LayerManager::uiLayer,
                      .screenAnchor = anchor::LEFT,
                      .offset = {0, INFO_HEIGHT / 2 - INFO_BELOW_MIDDLE}});
    listen<EventType::CREAT_FAMILYMAP_TASK_GUIDE>([this] { crateYunSongTaskGuide(); });
    listen<EventType::UPDATE_FUBEN_STATE>([this] { fitInfoViewToTheMap(); });
    onMessage(&FamilyMapController::m_family_yabiao_info_toc);
    onMessage(&FamilyMapController::m_family_yabiao_pos_toc);
    // The role follows its cart until the player walks it by hand; the side panel's cart line takes it back.
    sceneHooks().manualControl.connect(*this, [] { familyMapControllerModel().setFollowYunSong(false); });
    npcHooks().isTransporting = [] { return familyMapControllerModel().isInFamilyYunSongTask(); };
    mainUIHooks().isInFamilyYunSongTask = [] { return familyMapControllerModel().isInFamilyYunSongTask(); };
    trackerRegistry().activities[TrackerRegistry::GUILD_ESCORT] = escortTrackerLine;
    // That line asks the guild's level too, so a guild joined, left or raised changes it as an escort record does.
    FamilyModel::getInstance().familyInfo.connect(*this, [this] {
        const auto& guild = FamilyModel::getInstance().getFamilyInfo();
        const std::pair<int64_t, int64_t> tracked{guild.family_id(), guild.level()};
        // Guild info can change in ways the tracker line does not show, and those cause no
        // refresh. The pair starts as {0, 0}, so an update that still names no guild and no level
        // is passed over too.
        if (tracked == trackedGuild_) return;
        trackedGuild_ = tracked;
        dispatchEvent<EventType::MISSION_LIST_UPDATE>({});
    });
}

void FamilyMapController::m_family_yabiao_do_tos(int op_type) {
    send::m_family_yabiao_do_tos(op_type);
}

void FamilyMapController::m_family_yabiao_info_toc(const moxproto::m_family_yabiao_info_toc& record) {
    // Stored before anything else, because the arrows, the hooks and the tracker line read the
    // model and not this record.
    familyMapControllerModel().setYunSongData(record);
    if (FamilyYunSongTaskView* task = taskView_.get()) task->fleshView();
    if (record.end_time() > 0) {
        // An end time above 0 marks a running escort. Every such record builds the side panel
        // anew, even if it is already open.
        openFamilyYunSongTaskInforView();
    } else if (infoView_.isOpen()) {
        // Reached only when the escort has just ended with its panel still open; records without
        // an escort leave the main screen's state alone.
        infoView_.close();
        dispatchEvent<EventType::CHANGE_MAINUI_STATE>({MAINUI_STATE_NORMAL});
    }
    // The hand-in mark waits for a record that still has runs left. After a hand-in with
    // remain_times 0 it stays set, and a later record with 1 brings up the prompt. It is cleared
    // first, so that the next record does not ask again.
    if (familyMapControllerModel().getYunSongSucc() && record.remain_times() > 0) {
        familyMapControllerModel().setYunSongSucc(false);
        showContinuePrompt(record.remain_times());
    }
    // Also called when no escort runs, since this is what takes the old arrows off the map.
    crateYunSongTaskGuide();
    dispatchEvent<EventType::MISSION_LIST_UPDATE>({});
}

void FamilyMapController::m_family_yabiao_pos_toc(const moxproto::m_family_yabiao_pos_toc& record) {
    familyMapControllerModel().setMyCarPos(record);
    // The panel may be closed; the position is kept in the model in any case.
    if (FamilyMapYunSongTaskInfoView* info = infoView_.get()) info->fleshMyCarPos();
}

void FamilyMapController::openFamilyYunSongTaskInforView() {
    infoView_.close();
    infoView_.open();
    // Has to follow open: it works on the existing panel, and a panel built inside an instance
    // must be hidden again at once.
    fitInfoViewToTheMap();
    dispatchEvent<EventType::CHANGE_MAINUI_STATE>({MAINUI_STATE_NORMAL});
}

void FamilyMapController::fitInfoViewToTheMap() {
    FamilyMapYunSongTaskInfoView* info = infoView_.get();
    if (!info) return;
    // The cart may come along into such a copy (a guild team's demon hunt), but nothing is delivered there; the shared
    // maps of the route, the guild map among them, keep the panel.
    const auto map = gameconfig::mapServerVO().find(gameGlobal().map.mapId);
    // A map without a config row counts as an ordinary one, so the panel stays visible there.
    info->setPanelVisible(!map || map->is_copy() != MAP_KIND_INSTANCE);
}

void FamilyMapController::showContinuePrompt(int64_t remainTimes) {
    const auto teleport = [] {
        // A role that may not teleport now walks instead, so both buttons of the prompt lead to
        // the envoy.
        if (!Helper::isMyRoleCanFly()) return walkToEnvoy();
        const auto npc = gameconfig::npcBaseVo().find(GUILD_MAP_ENVOY_NPC_ID);
        if (!npc) return;
        SceneModule::startTransfer(npc->mapid(), npc->xpos(), npc->ypos(), 0);
        dataGlobal().change_map_callback = openEnvoyTalk;
        // The callback is withdrawn after CALLBACK_LASTS, so that a transfer that never happened
        // does not open the envoy's talk at some later change of map.
        getInstance().after(CALLBACK_LASTS, [] { dataGlobal().change_map_callback = nullptr; });
    };
    ui::createAlertView({.desc = HtmlUtil::format("今天还能运送{}次物资，是否前往帮派地图？", remainTimes),
                         .btns = {{"自动寻路", walkToEnvoy}, {"立即传送", teleport}},
                         .alertTag = "familyYunSongContinu",
                         .needCheckBox = true});
}

int FamilyMapController::arrowRotation(Vec2 from, Vec2 to) {
    const double dx = std::abs(to.x - from.x), dy = std::abs(to.y - from.y), d = std::hypot(dx, dy);
    // Equal points have no direction, and the divisions by d below would be 0 / 0.
    if (d == 0) return 0;
    constexpr double DEGREES = 180 / 3.14159265358979323846;
    // Rightward half: the angle from the horizontal is rounded up to whole degrees. From (0, 0) to
    // (4, 3), asin(0.6) is 36.87, so a is 37 and the result 323; to (4, -3) it is 37. Straight
    // right gives 360, not 0.
    if (to.x >= from.x) {
        const int a = static_cast<int>(std::ceil(std::asin(dy / d) * DEGREES));
        return to.y >= from.y ? 360 - a : a;
    }
    // Leftward half: here the angle is taken from the vertical. To (-3, 4), a is again 37 and the
    // result 270 - 37 = 233; to (-3, -4) it is 90 + 37 = 127.
    const int a = static_cast<int>(std::ceil(std::asin(dx / d) * DEGREES));
    return to.y >= from.y ? 270 - a : 90 + a;
}

void FamilyMapController::crateYunSongTaskGuide() {
    // The old arrows go before any of the early returns, so a finished escort, a map off the route
    // or a missing path leaves none standing.
    for (auto it = arrows_.rbegin(); it != arrows_.rend(); ++it) ui::removeSelf(*it);
    arrows_.clear();
    if (!familyMapControllerModel().isInFamilyYunSongTask()) return;
    const auto target = ESCORT_GUIDE_TARGETS.find(gameGlobal().map.mapId);
    if (target == ESCORT_GUIDE_TARGETS.end() || !SceneView::getInstance().grid()) return;
    const Cell from = ElementsManager::getMyPlayer().gridPosition();
    const auto path = SceneView::getInstance().findWay(from, target->second);
    if (!path) return;
    // The way comes destination first: sample it from the role's end, so that each arrow points onwards.
    std::vector<Cell> samples;
    // For a path of 10 cells this takes indices 9, 6, 3 and 0, from the role to the destination.
    // With 9 cells it takes 8, 5 and 2, and the destination itself is left out.
    for (size_t i = 0; i < path->size(); i += SAMPLE_STEP) samples.push_back((*path)[path->size() - 1 - i]);
    // Each arrow needs a next sample to point at, so four samples give three arrows, and a path of
    // three cells or fewer gives none. Writing i + 1 on the left keeps an empty list from wrapping
    // the unsigned size below 0.
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        const Vec2 here = gridToPixel_22(samples[i]), next = gridToPixel_22(samples[i + 1]);
        auto& arrow =
            ui::addChild(SceneView::getInstance().map(), ui::newSpr("#common/arrowGuide.png"), here, anchor::CENTER, 1);
        arrow.setRotation(static_cast<float>(arrowRotation(here, next)));
        arrow.setName("escortArrow");
        arrows_.push_back(arrow);
    }
}
