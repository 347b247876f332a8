/*
 * Turns the state of activities, offers, the treasure hunt and the trial into tracker entries.
 * Each getter gives an empty result when its conditions fail, and otherwise a title, mostly with a
 * count, and as a rule a link for the tap. The role's level, grade and guild are read at the time
 * of the call, while progress comes in from the caller, so an entry is a snapshot that must be
 * made anew when either changes.
 */
#include "features/quests/mission/tracker/TrackerEntries.h"

#include "config/InstanceMaps.h"
#include "config/WorldConstants.h"
#include "config/codes/ActivityDays.h"
#include "config/derived/Recharge.h"
#include "features/mainScreen/MainUIHooks.h"
#include "features/quests/mission/links/QuestTargets.h"
#include "game/role/RoleModel.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/GameGlobal.h"
#include "tables/activity.h"
#include "tables/family_yunsong.h"
#include "tables/hongbao_dabao.h"
#include "tables/monsterVO.h"
#include "tables/npcBaseVo.h"
#include "tables/round_mission.h"

using gameconfig::activitySortRow;

namespace {

constexpr int GIFTS_LEVEL = 60, WORSHIP_LEVEL = 80, GOLD_OFFER_LEVEL = 100;
constexpr int ONLINE_GIFTS = 9, WORSHIPS = 2;
constexpr int ONLINE_GIFTS_TAB = 2;
constexpr int64_t GUILD_PORTER_NPC = 10000310, GUILD_ESCORT_NPC = 10000311, GUILD_FIGHT_NPC = 6700101;
constexpr int64_t TREASURE_HUNT_NPC = 10000313;
/// The monster class that the trial's data also uses for what is gathered.
constexpr int64_t TRIAL_COLLECTABLE = 2;

// The ids listed here show their name alone; their number of joins still decides whether they
// appear.
bool showsCount(int64_t activityId) {
    return !isOneOf(activityId, {27, 33, 53});
}

// The leading space parts the count from the name before it: 3 of 10 gives " 3/10".
Markup count(int64_t done, int64_t total, std::string_view color = questMarkup::GREEN) {
    return questMarkup::progress(color, " " + questMarkup::fraction(done, total));
}

Markup nameOf(activitySortRow row) {
    return questMarkup::plain(questMarkup::PALE, row.missionName());
}

TrackerEntry activityEntry(Markup title, FollowLink link) {
    return {.followTitle = std::move(title), .follow_link_param = std::move(link)};
}

// An offer stays listed when it is complete: 2 of 4 is pale and in progress, 4 of 4 is green and
// finished. The test is for equality, so done must not exceed total; the callers here count within
// the total.
TrackerEntry offer(int type, std::string_view name, int64_t done, int64_t total, EventType panel) {
    return {.type = type,
            .currentStatus = done == total ? MissionConstant::STATUS_FINISH : MissionConstant::STATUS_INDO,
            .followTitle =
                questMarkup::plain(done == total ? questMarkup::GREEN : questMarkup::PALE, name) + count(done, total),
            .follow_link_param = OpenPanelLink{{.panel = PanelOpening{panel}}}};
}

/// An NPC of the guild's map; from elsewhere, the one who takes the role there.
NpcLink guildNpc(int64_t npcId) {
    // The map is read when the link asks for its NPC, not when the entry is built, so the entry
    // stays right after the role has changed maps.
    return {.choose = [npcId] {
        return gameGlobal().map.mapId == GUILD_MAP_ID ? std::pair(npcId, GUILD_MAP_ID)
                                                      : std::pair(GUILD_PORTER_NPC, MAIN_CITY_MAP_ID);
    }};
}

Markup trialTitle(std::string_view deed, std::string_view object, int64_t done, int64_t total) {
    return questMarkup::plain(questMarkup::PALE, deed) + questMarkup::plain(questMarkup::PALE, object) +
           count(done, total);
}

}  // namespace

MaybeEntry getAcitivityDesc(activitySortRow row, int64_t join_times, bool hasEntriesLeft) {
    const auto activity = gameconfig::activity().find(row.id());
    // The lookup is tested first because the check of the chances reads through it. With 2
    // chances, one join shows 1/2 and the second removes the entry.
    if (!activity || myRole().level() < row.level() || join_times >= activity->chances() || !hasEntriesLeft) return {};
    TrackerEntry entry = activityEntry(nameOf(row), NpcLink{activity->npcId(), activity->npcMapId()});
    if (showsCount(row.id())) entry.followTitle += count(join_times, activity->chances());
    entry.targetNpcId = activity->npcId();
    return entry;
}

MaybeEntry getGoldOfferDesc(const std::array<int64_t, 4>& bossKills) {
    if (myRole().level() < GOLD_OFFER_LEVEL) return {};
    // A boss counts once however often it was killed: kills of 3, 0, 1 and 0 give 2/4.
    const auto done = std::ranges::count_if(bossKills, [](int64_t kills) { return kills > 0; });
    return offer(MissionConstant::ENTRY_TYPE_GOLD_OFFER, "钻石悬赏", done, std::ssize(bossKills),
                 EventType::OPEN_CLOSE_BOSSOFFERED_VIEW);
}

MaybeEntry getVipUpDesc(int64_t free_vip_level, std::span<const VipProcess> process) {
    if (free_vip_level >= gameconfig::maxFreeVipLevel()) return {};
    // A step is done once its value reaches its threshold. The title names the level being worked
    // towards, so a free level of 3 reads VIP4.
    const auto done = std::ranges::count_if(process, [](const VipProcess& step) { return step.val >= step.three; });
    return offer(MissionConstant::ENTRY_TYPE_VIP_UP, fmt::format("晋升VIP{}", free_vip_level + 1), done,
                 std::ssize(process), EventType::OPEN_CLOSE_VIP_VIEW);
}

MaybeEntry getRedbagActDesc(int64_t hongbao_id, int state) {
    const auto packet = gameconfig::hongbao_dabao().find(hongbao_id);
    // State 0 gives 0/1 in progress, state 1 gives 1/1 finished, and anything above removes the
    // entry.
    if (!packet || state > 1) return {};
    return offer(MissionConstant::ENTRY_TYPE_REDBAG, packet->mission_name(), state == 1, 1,
                 EventType::OPEN_CLOSE_REDBAG_ACT_VIEW);
}

// Only claimed days count towards the end, so the entry stays while a reward is still to be
// collected. It opens the same panel as the online gifts, told apart by an option instead of a tab
// index.
MaybeEntry getSevenDayDesc(activitySortRow row, std::span<const int> reward_status) {
    if (myRole().level() < GIFTS_LEVEL ||
        std::ranges::count(reward_status, SevenDayRecord::CLAIMED) >= SEVEN_LOGIN_DAYS)
        return {};
    const PanelOpening sevenDays{
        EventType::OPEN_CLOSE_ONLINEREWARD_VIEW,
        {.options = PanelOptions<EventType::OPEN_CLOSE_ONLINEREWARD_VIEW>::Type{.showSevenDayLogin = true}}};
    return activityEntry(nameOf(row), OpenPanelLink{{.panel = sevenDays}});
}

MaybeEntry getOnlineDesc(activitySortRow row, int64_t alreadyGetCnt) {
    if (myRole().level() < GIFTS_LEVEL || alreadyGetCnt >= ONLINE_GIFTS) return {};
    const PanelOpening onlineGifts{EventType::OPEN_CLOSE_ONLINEREWARD_VIEW, {.index = ONLINE_GIFTS_TAB}};
    return activityEntry(nameOf(row) + count(alreadyGetCnt, ONLINE_GIFTS), OpenPanelLink{{.panel = onlineGifts}});
}

MaybeEntry getWorshipDesc(activitySortRow row, int64_t worshipsLeft) {
    if (myRole().level() < WORSHIP_LEVEL || worshipsLeft <= 0) return {};
    // The caller passes what is left, but the title shows what is done: 1 left of 2 gives 1/2.
    TrackerEntry entry = activityEntry(nameOf(row) + count(WORSHIPS - worshipsLeft, WORSHIPS), OpenPanelLink{});
    // Other activity entries here go without an id. This one has it, so the tracker can remember
    // the row as the current one.
    entry.id = row.id();
    return entry;
}

MaybeEntry getFamilyYunSongInfo(activitySortRow row, int64_t family_level, int64_t remain_times) {
    const auto rules = gameconfig::family_yunsong().atRowNumber(1);
    // The rule's level is held against the role's grade, not against its level.
    if (myRole().family_id() == 0 || family_level < rules.family_level() || myRole().grade() < rules.level()) return {};
    if (remain_times <= 0) return {};
    // Runs left are turned into runs made: with 3 allowed and 1 left, the count reads 2/3.
    return activityEntry(nameOf(row) + count(rules.time() - remain_times, rules.time()), guildNpc(GUILD_ESCORT_NPC));
}

MaybeEntry getFamilyFightInfo(activitySortRow row, int64_t family_level, int64_t times, int64_t max_times) {
    // Equal counts hide the entry, which also covers 0 of 0.
    if (myRole().family_id() == 0 || myRole().grade() < 1 || family_level < 1 || times == max_times) return {};
    return activityEntry(nameOf(row) + count(times, max_times, questMarkup::PALE), guildNpc(GUILD_FIGHT_NPC));
}

MaybeEntry getTreasureHunterDesc(const TreasureHunt& hunt) {
    if (hunt.total_num <= hunt.use_num) return {};
    const Markup title = questMarkup::plain(questMarkup::WHITE, "追捕") +
                         questMarkup::plain(questMarkup::WHITE, "宝物") + count(hunt.use_num, hunt.total_num);
    // In this state the hunt supplies its own calls for the tap; in any other, the link leads to
    // the NPC in the main city.
    if (hunt.mission_state == 1) return activityEntry(title, CallLink{{.call = hunt.moveAndTouch}, hunt.carryAndTouch});
    return activityEntry(title, NpcLink{TREASURE_HUNT_NPC, MAIN_CITY_MAP_ID});
}

MaybeEntry getTrialMissionInfo(const TrialMission& trial) {
    if (trial.task_id == 0) return {};
    TrackerEntry entry{.id = trial.task_id, .currentStatus = trial.task_state};
    // While a task is in progress the title names its goal. In other states it names the NPC to
    // look for, with the rounds as the count.
    if (trial.task_state == MissionConstant::STATUS_INDO) {
        const auto goal = gameconfig::monsterVO().find(trial.target_id);
        // Two monster classes stand for things that are gathered, and they change the verb in the
        // title. An unknown goal is treated as a kill with an empty name.
        const bool gathered = goal && isOneOf(goal->type(), {TRIAL_COLLECTABLE, MONSTER_CLASS_COLLECTABLE});
        entry.followTitle =
            trialTitle(gathered ? "采集" : "击杀", goal ? goal->displayName() : "", trial.progress, trial.target_num);
        // Without a row for the round no map is known, so the entry keeps its title but gets no
        // monster link.
        if (const auto round = gameconfig::round_mission().find(trial.task_id))
            entry.follow_link_param = MonsterLink{round->map(), trial.target_id};
        return entry;
    }
    // The current round is not yet done, so round 3 of 10 shows 2/10.
    entry.followTitle = trialTitle("寻找", "炼金术士", trial.current_round - 1, trial.max_round);
    const auto npc = gameconfig::npcBaseVo().find(MissionConstant::TRIAL_NPC_ID);
    // Only a task to be accepted or handed in leads to the NPC; in other states the link stays
    // unset.
    if (npc && isOneOf(trial.task_state, {MissionConstant::STATUS_ACCEPT, MissionConstant::STATUS_FINISH}))
        entry.follow_link_param = NpcLink{MissionConstant::TRIAL_NPC_ID, npc->mapid()};
    return entry;
}
