/*
 * Leads the role out of instances and adjusts panels and boss style when the map changes. The
 * style kept in BossModel is the shared state: a map change sets it for some maps, and requestFb
 * later picks the matching quit request from it. Messages and events are bound once in init, which
 * also ties scene hooks to the model. The countdown after a finished copy ends in a quit request,
 * so a map change has to stop it.
 */
#include "features/instances/runtime/BossController.h"

#include "base/Text.h"
#include "config/InstanceMaps.h"
#include "config/WorldConstants.h"
#include "config/derived/Recharge.h"
#include "features/instances/InstanceEvents.h"
#include "features/instances/InstanceHooks.h"
#include "features/instances/runtime/BossModel.h"
#include "features/instances/runtime/BossView.h"
#include "features/mainScreen/MainUIEvents.h"
#include "features/mainScreen/MainUIModel.h"
#include "features/quests/mission/AutoMission.h"
#include "game/battle/BattleEvents.h"
#include "game/role/RoleController.h"
#include "game/scene/SceneEvents.h"
#include "game/scene/SceneHooks.h"
#include "game/scene/SceneModule.h"
#include "game/widgets/sidePanel/FbBaseView.h"
#include "proto/copy.pb.h"
#include "proto/copy.send.h"
#include "proto/exam.pb.h"
#include "proto/exam.send.h"
#include "proto/role.send.h"
#include "proto/td.pb.h"
#include "proto/world_boss_fb.pb.h"
#include "proto/world_boss_fb.send.h"
#include "runtime/Hook.h"
#include "runtime/WorldEntry.h"
#include "runtime/state/GameGlobal.h"
#include "tables/npcBaseVo.h"
#include "ui/notices/NotifyOnScreen.h"

FEATURE_ENTRY(BossController)

namespace {

constexpr float INFO_VIEW_TOP = 170;
constexpr int64_t RED_ENVELOPE_QUIT_SECONDS = 15;
/// The operation of the merge events' request that asks for their state.
constexpr int MERGE_ACTIVITY_INFO = 1;

bool resetsMainUI(int64_t mapId) {
    // Any map outside the instances resets the main screen. Inside them it takes a boss map or an
    // entry in the list.
    return BossModel::isInFbBossMap(mapId) || !MainUIModel::isInFuben() || contains(MAIN_UI_RESETTING_MAP_IDS, mapId);
}

void leaveTreasureMap() {
    // The id is noted by BossModel when it recognizes an idle or treasure map. With no id, 0 is
    // looked up; if no row is found, the exit map is entered without a position.
    const auto npcId = BossModel::getInstance().getQuitNpcId();
    if (const auto npc = gameconfig::npcBaseVo().find(npcId.value_or(0)))
        return SceneModule::startChangeMap(TREASURE_EXIT_MAP_ID, npc->xpos(), npc->ypos());
    SceneModule::startChangeMap(TREASURE_EXIT_MAP_ID);
}

void countDailyKill(const DeadMonster& monster, bool showsInfo) {
    BossModel& model = BossModel::getInstance();
    const BossStyle style = model.getCurBossStyle();
    // A personal boss counts each death, a daily boss only those that happen while the info panel
    // is open.
    if (style == BossStyle::personalBoss || (style == BossStyle::dialyBoss && showsInfo))
        model.delMonster(monster.typeId);
}

void announceQuit(int64_t seconds) {
    NotifyOnScreen::add(HtmlUtil::format("{}秒后退出副本", seconds), {.holdSeconds = 1.5f});
}

}  // namespace

void BossController::init() {
    // infoView_ has no event of its own and is opened by showBossView, while progressPanel_ opens
    // on its event.
    infoView_.define(FbBaseView::rules(INFO_VIEW_TOP));
    progressPanel_.opensOn(EventType::OPEN_CLOSE_BOSS_VIEW, FbBaseView::rules(INFO_VIEW_TOP));
    sceneHooks().setSpareTime = [](const SpareTime& time) { BossModel::getInstance().setSpareTime(time.countdown); };
    sceneHooks().forgetSpareTime = [] { BossModel::getInstance().clearSpareTime(); };

    askOnEntering();
    listen<EventType::CHANGED_MAP>(&BossController::changMapEntryFunc);
    listen<EventType::MONSTER_DEAD>([this](const DeadMonster& dead) { countDailyKill(dead, infoView_.isOpen()); });
    onMessage(&BossController::m_copy_finish_toc);
    // The message's content is not read: its arrival alone signals that the count has changed.
    onMessage<moxproto::m_td_plant_toc>([] { instanceHooks().update_count.emit(); });
    initActivities();
}

void BossController::askOnEntering() {
    // Tested inside the callback, so it is the merge state at the time of asking that counts, not
    // the one during init.
    WorldEntry::ask(*this, {"m_merge_activity_tos", [] {
                                if (gameGlobal().isMerge)
                                    callHook(instanceHooks().m_merge_activity_tos, MERGE_ACTIVITY_INFO);
                            }});
    WorldEntry::ask(*this, {"m_school_infos_tos", [] { callHook(instanceHooks().m_school_infos_tos); }});
    WorldEntry::ask(*this, {"m_jinjie_skill_info_tos", send::m_jinjie_skill_info_tos});
    WorldEntry::ask(*this, {"sendwardrobeInfo", [] { callHook(instanceHooks().sendwardrobeInfo); }});
}

void BossController::requestFb() {
    const int64_t mapId = gameGlobal().map.mapId;
    const InstanceHooks& hooks = instanceHooks();
    // These two maps are recognized by id before the style is consulted, and they return without
    // closing the boss panel.
    if (mapId == CROSS_ESCORT_MAP_ID) return callHook(hooks.m_cross_server_quit_tos, mapId);
    if (mapId == TOWER_DEFENCE_MAP_ID) return send::m_copy_quit_tos();

    switch (BossModel::getInstance().getCurBossStyle()) {
        case BossStyle::MI_JING_SHI_LIAN_BOSS: callHook(hooks.m_race_quit_tos); break;
        case BossStyle::TD_BOSS_FB:
        case BossStyle::dialyBoss:
        case BossStyle::personalBoss: send::m_copy_quit_tos(); break;
        case BossStyle::heroBoss: send::m_exam_quit_tos(); break;
        // This style sends no quit request of its own: the role leaves by changing to the exit
        // map.
        case BossStyle::daBaoBoss: leaveTreasureMap(); break;
        case BossStyle::crossServer: callHook(hooks.m_cross_server_quit_tos, mapId); break;
        case BossStyle::crossServerBossCopy: callHook(hooks.sendQuitMap); break;
        case BossStyle::guildGuardian: callHook(hooks.m_family_defensor_quit_tos); break;
        // A style without a case is left in the manner of a world boss.
        default: send::m_world_boss_fb_quit_tos();
    }
    closePanel(EventType::OPEN_CLOSE_BOSS_VIEW);
}

bool BossController::showBossView(BossStyle style) {
    // A panel that is already open keeps the style it was opened with.
    if (infoView_.isOpen()) return false;
    infoView_.open({.options = BossViewOptions{style}});
    return true;
}

void BossController::changMapEntryFunc() {
    const int64_t mapId = gameGlobal().map.mapId;
    // Otherwise a countdown begun on the last map would run out on the new one and ask to quit
    // there.
    quitCountdown_.stop();
    removeBossViewElement();
    if (resetsMainUI(mapId)) dispatchEvent<EventType::CHANGE_MAINUI_STATE>({MAINUI_STATE_NORMAL});
    // The steps below are for other maps; the activity box, for one, is closed there but may open
    // in the city.
    if (mapId == MAIN_CITY_MAP_ID) return arriveInMainCity();

    closePanel(EventType::OPEN_CLOSE_ACTIVITY_BOX);
    if (isOneOf(mapId, {SECRET_REALM_MAP_ID, BATTLE_OF_HONOR_MAP_ID})) {
        // Both maps share one style, so requestFb leaves either of them through m_race_quit_tos.
        BossModel::getInstance().setCurBossStyle(BossStyle::MI_JING_SHI_LIAN_BOSS);
        closePanel(EventType::OPEN_CLOSE_MI_JING_SHI_LIAN_VIEW);
    }
    if (mapId == TOWER_DEFENCE_MAP_ID) BossModel::getInstance().setCurBossStyle(BossStyle::TD_BOSS_FB);
}

void BossController::arriveInMainCity() {
    // Catches up on a box activity that started while the role was elsewhere.
    if (BossModel::getInstance().getHaveActivityBox()) openActivityBoxSoon();
    closePanel(EventType::OPEN_CLOSE_HALL_FAME_INFO_VIEW);
    closePanel(EventType::OPEN_CLOSE_COUNT_DOWN_TIME);
    AutoMission::isHaveFinishMainTaskByMissIdAndFindTaret();
}

void BossController::m_copy_finish_toc(const moxproto::m_copy_finish_toc& reply) {
    // On these maps the countdown takes the fixed 15 seconds. The reply's own seconds go out as an
    // event, on any map, when the reply has them.
    if (gameconfig::hongbao_dabao_map().contains(gameGlobal().map.mapId)) copyFinishAlert(RED_ENVELOPE_QUIT_SECONDS);
    if (reply.has_secs()) dispatchEvent<EventType::RECV_M_COPY_FINISH_TOC>({reply.secs()});
}

void BossController::copyFinishAlert(int64_t seconds) {
    // The end is a point in server time: 15 seconds asked for at 1000 end at 1015, and then the
    // quit request is sent.
    quitCountdown_.until(gameGlobal().serverTime + seconds, {.onSecond = announceQuit, .onEnd = send::m_copy_quit_tos});
}
