/*
 * Connects the boss features to the server and to the rest of the client. Server replies are
 * copied into the models first, then passed on as events or signals for the views; requests travel
 * the other way, from events or direct calls to the matching send function. `init` sets all of
 * this up: the questions asked on entering the world, the two boss panels with what they load
 * ahead, the message handlers and the listeners that recount the tip.
 */
#include "features/bosses/bossFB/BossFBController.h"

#include <fmt/format.h>

#include "config/derived/Bosses.h"
#include "features/bosses/BossEvents.h"
#include "features/bosses/bossFB/BossFBModel.h"
#include "features/bosses/bossFB/BossPanels.h"
#include "features/bosses/bossScore/BossScoreModel.h"
#include "features/instances/InstanceEvents.h"
#include "features/instances/dungeon/DungeonController.h"
#include "features/inventory/exchange/ExchangeEvents.h"
#include "features/inventory/exchange/ExchangeShopModel.h"
#include "features/mainScreen/icons/ActivityIcons.h"
#include "features/mainScreen/icons/LeaveRules.h"
#include "game/role/RoleEvents.h"
#include "game/role/RoleModel.h"
#include "proto/boss_score.pb.h"
#include "proto/boss_score.send.h"
#include "proto/common_fb.pb.h"
#include "proto/common_fb.send.h"
#include "proto/dabao_fb.pb.h"
#include "proto/dabao_fb.send.h"
#include "proto/team_boss.pb.h"
#include "proto/team_boss.send.h"
#include "proto/xinghun_fb.send.h"
#include "runtime/WorldEntry.h"
#include "ui/notices/NotifyOnScreen.h"
#include "ui/windows/PanelReadsAhead.h"

FEATURE_ENTRY(BossFBController)

namespace {

// The type id by which the field-boss report is searched for the one record that goes out as its
// own event.
constexpr int64_t THEME_BOSS = 87000101;
constexpr double FIELD_BOSS_DELAY = 0.5;
constexpr char SCORE_ATLAS[] = "allPlist/bossScore.plist";
constexpr char HALL_ATLAS[] = "allPlist/bossHall.plist";

// The kinds of `m_team_boss_info_toc`. Its one message type carries both the team room's news and
// the day's counts, and the handler ignores other values.
enum TeamBossNews {
    BOSS_FB_CONTROLLER_IN_TEAM = 1,
    BOSS_FB_CONTROLLER_TEAMS = 2,
    BOSS_FB_CONTROLLER_MEMBER_CHANGED = 3,
    BOSS_FB_CONTROLLER_MEMBER_LEFT = 4,
    DAY_COUNTS = 5,
    BOSS_FB_CONTROLLER_MEMBER_JOINED = 6
};
enum RollReply { ROLLED = 1, GAVE_UP = 2 };

BossFBModel& bossFBControllerModel() {
    return BossFBModel::getInstance();
}

// A free function, so that it can be handed to `listenAny` as it is.
void updateTipNum() {
    bossFBControllerModel().updateTipNum();
}

void m_boss_score_info_toc(const moxproto::m_boss_score_info_toc& reply) {
    // The model must hold the new values before the recount, which would otherwise work from the
    // old ones.
    BossScoreModel::getInstance().setBossScoreInfo(reply.level(), reply.exchange_num());
    updateTipNum();
}

void m_boss_score_level_up_toc(const moxproto::m_boss_score_level_up_toc& reply) {
    BossScoreModel::getInstance().setCurrLevel(reply.level());
    dispatchEvent<EventType::RECV_BOSS_SCORE_LEVEL_UP_TOC>();
}

void m_boss_score_exchange_toc(const moxproto::m_boss_score_exchange_toc&) {
    NotifyOnScreen::add("兑换成功");
}

void m_dabao_fb_info_toc(const moxproto::m_dabao_fb_info_toc& reply) {
    std::vector<FieldBossRecord> bosses;
    // The model gets plain records, while the events below pass references into the reply itself,
    // for listeners to use during the call.
    for (const auto& boss : reply.boss_info()) bosses.push_back({boss.typeid_(), boss.state()});
    bossFBControllerModel().updateBossInfo(bosses);
    dispatchEvent<EventType::FESTIVAL_BOSS_INFO>(reply);
    bossFBControllerModel().setGoldBoss(bosses);
    const auto theme = std::ranges::find(reply.boss_info(), THEME_BOSS, &moxproto::p_dabao_boss::typeid_);
    // The report need not contain the theme boss; without its record no event goes out.
    if (theme != reply.boss_info().end()) dispatchEvent<EventType::THEME_BOSS_INFO>(*theme);
}

void m_team_boss_info_toc(const moxproto::m_team_boss_info_toc& reply) {
    switch (reply.type()) {
        case BOSS_FB_CONTROLLER_IN_TEAM:
            // The panel is opened before the news is emitted, since a signal reaches only those
            // already connected to it.
            openPanel(EventType::OPEN_TEAM_BOSS_SUB_VIEW, {.index = 2});
            bossFBControllerModel().teamRoomNews.emit(reply);
            break;
        case BOSS_FB_CONTROLLER_TEAMS:
        case BOSS_FB_CONTROLLER_MEMBER_CHANGED:
        case BOSS_FB_CONTROLLER_MEMBER_LEFT:
        case BOSS_FB_CONTROLLER_MEMBER_JOINED: bossFBControllerModel().teamRoomNews.emit(reply); break;
        case DAY_COUNTS: {
            std::vector<TeamBossTimesEntry> times;
            for (const auto& entry : reply.fb_times()) times.push_back({entry.key(), entry.val()});
            bossFBControllerModel().setTeamBossInfo(std::move(times));
            // The counts are stored and the tip recounted before the event, so its listeners find
            // the model up to date.
            updateTipNum();
            dispatchEvent<EventType::TEAM_BOSS_FB_TIMES>(reply);
            break;
        }
        default: break;
    }
}

void m_team_boss_kick_toc(const moxproto::m_team_boss_kick_toc& reply) {
    // The message also names other roles that were removed; only the player's own removal shows
    // the tip.
    if (reply.role_id() == myRole().role_id()) ui::showTip("你被请出了队伍！");
}

void m_team_boss_roll_info_toc(const moxproto::m_team_boss_roll_info_toc& reply) {
    TeamBossRolls rolls{.end_time = reply.end_time()};
    for (const auto& roll : reply.roll_info()) rolls.rolls.push_back({roll.id(), roll.typeid_()});
    openPanel(EventType::OPEN_CLOSE_TEAM_BOSS_DROP_VIEW, {.options = std::move(rolls)});
}

void m_team_boss_roll_toc(const moxproto::m_team_boss_roll_toc& reply) {
    // A roll reply ends the roll here only when the player gave up. Otherwise `rollFinished` waits
    // for `m_team_boss_roll_finish_toc`, which emits the same signal with the roll's id.
    if (reply.type() != GAVE_UP) return;
    ui::showTip("你放弃了摇骰子机会");
    bossFBControllerModel().rollFinished.emit(reply.id());
}

}  // namespace

void BossFBController::init() {
    WorldEntry::ask(*this, {"m_boss_score_info_tos", send::m_boss_score_info_tos});
    WorldEntry::ask(*this,
                    {.name = "m_dabao_fb_info_tos", .send = send::m_dabao_fb_info_tos, .delay = FIELD_BOSS_DELAY});
    // The send function takes an instance id, so a lambda supplies 0, which `TeamBossQuery`
    // defines as none. The reply's type decides what the handler does with it.
    WorldEntry::ask(
        *this,
        {.name = "m_team_boss_info_tos", .send = [] { send::m_team_boss_info_tos(0); }, .delay = FIELD_BOSS_DELAY});

    // The score's page draws the score's atlas, the bosses' pages the hall's.
    allPanel_.opensOn(
        EventType::OPEN_CLOSE_BOSS_ALL_VIEW,
        {.atlases = {SCORE_ATLAS, HALL_ATLAS},
         .picturesAhead = [] { return BossHallPages::picturesAhead(BossHall::All); },
         .atlasesAhead =
             [](const OpenCloseRequest& request) {
                 // Only the atlas of the page about to open is named: a request with index 3, the
                 // score tab, gives the score atlas, and any other index the hall's.
                 return std::vector<std::string>{request.index == int(AllBossTab::Score) ? SCORE_ATLAS : HALL_ATLAS};
             }});
    // The tabs' pages load their own atlases, in the order of the tabs.
    instancePanel_.opensOn(EventType::OPEN_CLOSE_BOSSFB_VIEW,
                           {.atlases = {HALL_ATLAS},
                            .pageAtlases = {SCORE_ATLAS, "allPlist/personalBoss.plist", "allPlist/gradeBoss.plist",
                                            "allPlist/aliveBoss.plist"},
                            .picturesAhead = [] { return BossHallPages::picturesAhead(BossHall::Instance); }});
    // Its pages' first figures are read, and its title's and tabs' glyphs asked for, while an opener is on screen,
    // whichever page it opens.
    ui::readsAhead(EventType::OPEN_CLOSE_BOSS_ALL_VIEW, [] {
        BossHallPages::readAhead(BossHall::All);
        BossAllPanel::prepareTextsAhead();
    });
    ui::readsAhead(EventType::OPEN_CLOSE_BOSSFB_VIEW, [] {
        BossHallPages::readAhead(BossHall::Instance);
        BossFBView::prepareTextsAhead();
    });
    // These questions are repeated at each `BossHallPages::opened` for the instance hall, unlike
    // the world-entry ones above.
    BossHallPages::whenOpened(BossHall::Instance, [] {
        DungeonController::requestInfoFBEnterNum();
        send::m_xinghun_fb_info_tos();
    });

    onMessage(m_boss_score_info_toc);
    onMessage(m_boss_score_level_up_toc);
    onMessage(m_boss_score_exchange_toc);
    onMessage(m_dabao_fb_info_toc);

    // The tip is also recounted when the role's level, grade or super VIP level changes, with no
    // boss message needed.
    listenAny({EventType::ROLE_LEVEL_CHANGED, EventType::ROLE_GRADE_CHANGED, EventType::ROLE_SUPER_VIP_LEVEL_CHANGE},
              updateTipNum);
    listen<EventType::EXCHARGE_SCORE_CHANGE>([](const RoleScore& score) {
        // The event covers several kinds of score, and only the boss score bears on this tip.
        if (score.type == ScoreType::BOSSSCORE) updateTipNum();
    });
    listenToTeamBosses();
    // The creation-boss icon opens the hall whose score tab the dot stands for.
    ActivityIcons::add("speboss", {.redDot = BossFBModel::isNotice});
    // The icon's red dot is a function that is asked for its value, so a change of the notice has
    // to trigger a refresh.
    ui::watch(this, bossFBControllerModel().rewardNotice, [] { ActivityIcons::refresh({"speboss"}); });

    listen<EventType::REQUEST_COMMON_FB_ENTER>(&BossFBController::m_common_fb_enter_tos);
    listen<EventType::REQUEST_COMMON_FB_QUIT>([] { send::m_common_fb_quit_tos(); });
    listen<EventType::CHANGED_MAP>([] {
        closePanel(EventType::OPEN_CLOSE_BOSSFB_VIEW);
        closePanel(EventType::OPEN_CLOSE_VIP_VIEW);
    });
    // Leaving a rebirth boss map dispatches the quit event, which the listener above turns into
    // the server request, so both ways of quitting share one path.
    LeaveRules::add(LeaveRank::GradeBoss,
                    {.appliesTo = [](int64_t mapId) { return BossFBModel::isGradeBossMap(mapId); },
                     .leave = [] { dispatchEvent<EventType::REQUEST_COMMON_FB_QUIT>(); }});
    // Both replies say only why the entry or the quit was refused, which shows as a tip; the map change does the rest.
    onMessage<moxproto::m_common_fb_enter_toc>([] {});
    onMessage<moxproto::m_common_fb_quit_toc>([] {});
}

// Unpacks each team-boss event into the arguments of its send function, then registers the
// replies. The views thus need only the structs of `BossEvents.h` to make a request.
void BossFBController::listenToTeamBosses() {
    listen<EventType::REQUEST_TEAM_BOSS_INFO>(
        [](const TeamBossQuery& query) { send::m_team_boss_info_tos(query.fb_id); });
    listen<EventType::REQUEST_TEAM_BOSS_CREATE>([](const TeamBossCreation& team) {
        send::m_team_boss_create_tos(team.fb_id, team.auto_start, team.password, team.power);
    });
    listen<EventType::REQUEST_TEAM_BOSS_JOIN>(
        [](const TeamBossJoin& join) { send::m_team_boss_join_tos(join.team_id, join.password); });
    listen<EventType::REQUEST_TEAM_BOSS_KICK>(
        [](const TeamBossKick& kick) { send::m_team_boss_kick_tos(kick.role_id); });
    listen<EventType::REQUEST_TEAM_BOSS_OP>(
        [](const TeamBossOperation& op) { send::m_team_boss_op_tos(op.fb_id, op.op_type, op.role_id); });
    onMessage(m_team_boss_info_toc);
    onMessage(m_team_boss_kick_toc);
    onMessage<moxproto::m_team_boss_op_toc>([] {});
    onMessage(m_team_boss_roll_info_toc);
    onMessage(m_team_boss_roll_toc);
    // Ends a roll by the server's word; listeners cannot tell this from giving up, as both carry
    // just the id.
    onMessage<moxproto::m_team_boss_roll_finish_toc>([](const moxproto::m_team_boss_roll_finish_toc& reply) {
        bossFBControllerModel().rollFinished.emit(reply.id());
    });
}

void BossFBController::m_common_fb_enter_tos(const CommonInstance& instance) {
    // Holds the map last asked for, set before the server has answered, so it is no proof that the
    // role got in.
    curMapId = instance.fb_map_id;
    send::m_common_fb_enter_tos(curMapId);
}

// Asks again for what `init` requests at world entry; `m_boss_score_info_toc` stores the answer
// and recounts the tip.
void BossFBController::m_boss_score_info_tos() {
    send::m_boss_score_info_tos();
}

// The new level is not assumed here: the model changes only when `m_boss_score_level_up_toc`
// arrives.
void BossFBController::m_boss_score_level_up_tos() {
    send::m_boss_score_level_up_tos();
}

void BossFBController::m_boss_score_exchange_tos(bool isBuySucc) {
    send::m_boss_score_exchange_tos(isBuySucc);
}

// `id` is that of a single roll, as listed in `TeamBossRolls`, and comes back in the replies that
// emit `rollFinished`.
void BossFBController::m_team_boss_roll_tos(int64_t id, int type) {
    send::m_team_boss_roll_tos(id, type);
}
