// The part of BossController that follows the activities and offers to take the role to them.

#include "config/WorldConstants.h"
#include "config/derived/Activities.h"
#include "features/instances/InstanceEvents.h"
#include "features/instances/runtime/BossController.h"
#include "features/instances/runtime/BossModel.h"
#include "features/mainScreen/icons/IconEvents.h"
#include "features/mainScreen/icons/IconHooks.h"
#include "game/role/RoleModel.h"
#include "game/scene/SkillModule.h"
#include "proto/activity.pb.h"
#include "proto/activity.send.h"
#include "runtime/state/DataGlobal.h"
#include "runtime/state/GameGlobal.h"
#include "tables/errorCode.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/windows/AlertView.h"

namespace {

using Activity = gameconfig::activityRow;

enum ActivityId : int64_t {
    CELEBRATION_BOSS = 34,
    CROSS_BOSS_COPY = 35,
    CROSS_TEMPLE_BOSS = 40,
    CROSS_ONE_VS_ONE = 41,
    SERVER_OPENING = 66,
    SERVER_MERGE = 69,
    CROSS_HALL = 84,
};

constexpr int64_t SECRET_REALM_NPC_ID = 10000221;
constexpr int64_t BATTLE_OF_HONOR_NPC_ID = 10000226;
constexpr int64_t ACTIVITY_BOX_ICON = 12002;
constexpr int CROSS_BOSS_COPY_LEVEL = 120;
// Seconds from the latest start to the event. Starts at 0, 0.3 and 0.6 seconds stop each other's
// timer and give a single event at 1.1.
constexpr double NOTICE_DELAY = 0.5;

bool isInMainCity() {
    return gameGlobal().map.mapId == MAIN_CITY_MAP_ID;
}

// Start and stop must ask the same question here, so that a notice that was added is also taken
// away.
bool hasNotice(const Activity& activity) {
    return isOneOf(activity.actType(), {1, 3, 4});
}

bool isLevelReached(const Activity& activity) {
    return activity.level() <= myRole().level();
}

// A start that passes sets the box flag in BossModel, which is read again on arriving in the main
// city.
bool bringsActivityBox(const Activity& activity) {
    return activity.actType2() && isOneOf(activity.id(), {42, 43, 44}) && isLevelReached(activity);
}

/// The activities of the own server, which are offered anywhere but on their own map.
bool offersLocalEvent(const Activity& activity) {
    if (!activity.actType2()) return false;
    // The world boss comes before the row's level is tested, because its level rule is the one in
    // BossModel::isCanEntryWorldBoss.
    if (activity.npcId() == WORLD_BOSS_NPC_ID)
        return BossModel::isCanEntryWorldBoss() && !BossModel::isInWorldBossMap();
    if (!isLevelReached(activity)) return false;
    // Three activities are known by their NPC and are held back on their own map; the rest are
    // picked by activity id.
    switch (activity.npcId()) {
        case GUILD_BOSS_NPC_ID: return !BossModel::isFamilyBossMapId();
        case SECRET_REALM_NPC_ID: return !BossModel::isInMiJingShiLianMap();
        case BATTLE_OF_HONOR_NPC_ID: return !BossModel::isInBattleOfHonorMap();
        default: return isOneOf(activity.id(), {1, 2, 3, 47});
    }
}

/// The others, which do not disturb a cross-server battle.
bool offersOtherEvent(const Activity& activity) {
    const int64_t mapId = gameGlobal().map.mapId;
    // Tested before the activity itself, so on these maps nothing from the switch below is
    // offered.
    if (isOneOf(mapId, {CROSS_3V3_MAP_ID, CROSS_CHEST_MAP_ID, CROSS_BOSS_COPY_MAP_ID_2}) ||
        BossModel::isInKuaFuTowerMap(mapId))
        return false;
    switch (activity.id()) {
        case CROSS_TEMPLE_BOSS: return isLevelReached(activity) && mapId != CROSS_TEMPLE_BOSS_MAP_ID;
        case CROSS_ONE_VS_ONE: return isLevelReached(activity) && isInMainCity();
        // The row's level is not asked here: the role needs level 120 and a family instead.
        case CROSS_BOSS_COPY:
            return myRole().level() >= CROSS_BOSS_COPY_LEVEL && myRole().family_id() != 0 &&
                   mapId != CROSS_BOSS_COPY_MAP_ID;
        default: return isOneOf(activity.id(), {CELEBRATION_BOSS, 45}) && isLevelReached(activity);
    }
}

Markup promptOf(const Activity& activity) {
    const Markup name = HtmlUtil::escape(activity.actName());
    // A text from the table wins over the built sentences and is read as design markup, while the
    // name is plain text and has to be escaped.
    if (!activity.tipsText().empty()) return HtmlUtil::fromDesign(activity.tipsText());
    if (activity.npcMapId() == 0) return name + "活动已开启，是否立即前往?";
    // Keeps the word from appearing twice: a name that ends in 活动 is followed by 已开启 alone, and
    // other names get 活动已开启.
    if (activity.actName().find("活动") != std::string::npos) return name + "已开启，是否马上传送过去?";
    return name + "活动已开启，是否马上传送过去?";
}

// Runs when the player confirms the alert, which may be long after it appeared. The state is
// therefore looked up again, and an activity that has stopped meanwhile gives a toast and no
// journey. Activities with a panel of their own open it; the others move the role.
void travelTo(const Activity& activity) {
    if (valueOr(dataGlobal().actlist_list, activity.id()) == ACTIVITY_STATE_STOPPED)
        return NotifyOnScreen::add(HtmlUtil::escape(activity.actName()) + "活动已经结束");
    switch (activity.id()) {
        case CROSS_BOSS_COPY: return openPanel(EventType::OPEN_CLOSE_KUA_FU_VIEW);
        case CROSS_TEMPLE_BOSS: return openPanel(EventType::OPEN_CLOSE_CS_FAMILYBOSS_VIEW);
        case CROSS_ONE_VS_ONE: return openPanel(EventType::OPEN_CLOSE_CROSS_SERVER_ONE_VS_ONE_VIEW);
        case CROSS_HALL: return openPanel(EventType::OPEN_CLOSE_QUANMINGKUAFU_VIEW, {.index = 6});
    }
    // With an NPC map the server is asked to deliver the role, and its reply opens the talk in
    // m_activity_deliver_toc. Without one the client starts the move itself, to the coordinates in
    // the row.
    if (activity.npcMapId() != 0) return send::m_activity_deliver_tos(activity.id());
    SkillModule::mapMove(activity.actMapId(), activity.enterX(), activity.enterY(), ElementsManager::TYPE_NPC);
}

/// For the two event panels `type` is the `actType` of the page to show.
void proceedWith(int64_t activityId) {
    // The opening and merge events have panels of their own and skip the question; other ids go
    // through the alert, and from there to travelTo.
    if (activityId == SERVER_OPENING) return openPanel(EventType::OPEN_CLOSE_OPEN_SERVER_ACT_VIEW, {.type = 33});
    if (activityId == SERVER_MERGE) return openPanel(EventType::OPEN_CLOSE_HE_FU_HUO_DONG_VIEW, {.type = 6});
    BossController::createActivityAlertView(activityId);
}

/// Gives the activity's row, if it has one.
const Activity* recordState(int64_t activityId, ActivityState state) {
    // Stored before the event, so that its listeners read the new state. This happens for ids
    // without a row too, and callers must expect null for those.
    dataGlobal().actlist_list[activityId] = state;
    dispatchEvent<EventType::ICON_STATUS_CHANGE>();
    return gameconfig::activityById().find(activityId);
}

}  // namespace

void BossController::initActivities() {
    auto& hooks = iconHooks();
    // The main screen's icons reach the notice list and the check request through these hooks.
    hooks.getActNoticeShowId = [] { return BossModel::getInstance().getActNoticeShowId(); };
    hooks.isActGuideDue = [](int64_t id) { return BossModel::getInstance().isActGuideDue(id); };
    hooks.markActGuided = [](int64_t id) { BossModel::getInstance().markActGuided(id); };
    hooks.m_activity_check_tos = send::m_activity_check_tos;
    listen<EventType::MAINUI_CREATE_ACTNOTICE>(
        [](const ActivityPrompt& notice) { createActivityAlertView(notice.id); });
    listen<EventType::GAME_NET_DISCONNECT>(&BossController::clearActivityList);
    onMessage(&BossController::m_activity_start_toc);
    onMessage(&BossController::m_activity_stop_toc);
    onMessage(&BossController::m_activity_deliver_toc);
    // The handler reads the error code itself, because a refusal becomes a question there.
    onMessage(&BossController::m_activity_check_toc, Refusal::Handled);
}

bool BossController::isActivityOpenedById(int64_t activityId) {
    return valueOr(dataGlobal().actlist_list, activityId) == ACTIVITY_STATE_RUNNING;
}

void BossController::createActivityAlertView(int64_t activityId) {
    const Activity* activity = gameconfig::activityById().find(activityId);
    if (!activity) return;
    // The button keeps a copy of the row, so the later click does not lean on this lookup. An id
    // without a row shows no alert.
    ui::createAlertView({.desc = promptOf(*activity),
                         .btns = {{"取 消"}, {"确 定", [row = *activity] { travelTo(row); }}},
                         .needCheckBox = false});
}

void BossController::createAlertViewActivy(int64_t activityId) {
    const Activity* activity = gameconfig::activityById().find(activityId);
    if (activity && activity->guide() == 0) createActivityAlertView(activityId);
}

void BossController::m_activity_start_toc(const moxproto::m_activity_start_toc& notice) {
    const Activity* activity = recordState(notice.id(), ACTIVITY_STATE_RUNNING);
    if (!activity) return;
    if (hasNotice(*activity)) {
        BossModel::getInstance().addActNoticeShowId(notice.id());
        // A burst of starts is one change.
        noticeChange_.stop();
        noticeChange_ = after(NOTICE_DELAY, [] { dispatchEvent<EventType::MAINUI_ACTNOTICE_CHANGE>(); });
    }
    // The flag is set wherever the role is. In the main city the box then opens in place of the
    // alert; elsewhere the flag waits for arriveInMainCity, and the activity may still be offered
    // by an alert below.
    if (bringsActivityBox(*activity)) {
        BossModel::getInstance().setHaveActivityBox(true);
        if (isInMainCity()) return openActivityBoxSoon();
    }
    if (offersLocalEvent(*activity) || offersOtherEvent(*activity)) createAlertViewActivy(notice.id());
}

void BossController::m_activity_stop_toc(const moxproto::m_activity_stop_toc& notice) {
    const Activity* activity = recordState(notice.id(), ACTIVITY_STATE_STOPPED);
    if (!activity) return;
    if (hasNotice(*activity)) {
        BossModel::getInstance().deleteActNoticeShowId(notice.id());
        // Sent at once, without the delay that gathers starts.
        dispatchEvent<EventType::MAINUI_ACTNOTICE_CHANGE>();
    }
    if (activity->actType2() && activity->icon() == ACTIVITY_BOX_ICON) {
        BossModel::getInstance().setHaveActivityBox(false);
        if (isInMainCity()) closePanel(EventType::OPEN_CLOSE_ACTIVITY_BOX);
    }
}

void BossController::m_activity_deliver_toc(const moxproto::m_activity_deliver_toc& reply) {
    // The role has been brought to the activity, so the talk with its NPC follows.
    if (const Activity* activity = gameconfig::activityById().find(reply.id()))
        openPanel(EventType::OPEN_NPC_TALK_VIEW, {.npcid = activity->npcId()});
}

void BossController::m_activity_check_toc(const moxproto::m_activity_check_toc& reply) {
    // Zero means no objection, and the player goes on without being asked.
    if (reply.err_code() == 0) return proceedWith(reply.id());
    // A refusal only informs: the player may still go on.
    const auto error = gameconfig::errorCode().find(reply.err_code());
    // A code without a row gives an alert with an empty text. The button captures the id alone,
    // since the reply is a reference that belongs to this call.
    ui::createAlertView(
        {.desc = HtmlUtil::fromDesign(error ? error->codeReason() : ""),
         .btns = {{.label = "取 消", .face = ui::newBlueButton},
                  {.label = "确 定", .action = [id = reply.id()] { proceedWith(id); }, .face = ui::newBlueButton}},
         .alertTag = "activityTips",
         .needCheckBox = false});
}

// Runs when the connection is lost. Notices and states are both dropped, so activities of the old
// connection no longer count as running; new start messages fill the lists again.
void BossController::clearActivityList() {
    BossModel::getInstance().clearActNoticeIdList();
    dispatchEvent<EventType::MAINUI_ACTNOTICE_CHANGE>();
    dataGlobal().actlist_list.clear();
}

// Shared by a box activity that starts while the role is in the main city and by an arrival there
// with the flag set.
void BossController::openActivityBoxSoon() {
    after(1, [] { openPanel(EventType::OPEN_CLOSE_ACTIVITY_BOX); });
}
