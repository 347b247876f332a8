/*
 * Builds quest records by joining a table row with the server's state, and keeps them in a map by
 * id. List and update messages pass through `updateCurAllMission` and `delCurAllMission`, which
 * tell the NPCs concerned, and then through `dispatchMissionListUpdate`, which rebuilds the sorted
 * list before it raises the event. Goal, star and status changes edit the held record in place, so
 * whoever keeps a pointer to it sees them, while a full update swaps in a new record. The queries
 * scan the map in id order or take the `mainMission_` shortcut.
 */
#include "features/quests/mission/MissionModel.h"

#include "base/Text.h"
#include "config/derived/Quests.h"
#include "features/quests/mission/MissionEvents.h"
#include "features/quests/mission/links/FollowTitles.h"
#include "game/role/RoleModel.h"
#include "proto/mission.pb.h"
#include "runtime/events/Dispatcher.h"
#include "runtime/state/DataGlobal.h"
#include "tables/mission.h"
#include "ui/text/HtmlUtil.h"

namespace {

MissionListener toListener(const moxproto::p_mission_listener& listener) {
    // Filled by position, so the order must match the fields of `MissionListener`.
    return {listener.type(), listener.value(), listener.current_num(), listener.need_num()};
}

// The words become markup before the name goes in, so a role name that looks like a tag shows as
// it is written. The name is fixed when the record is built.
Markup withRoleName(const std::string& words) {
    return HtmlUtil::replaceAll(HtmlUtil::fromDesign(words), "#username#", myRole().role_name());
}

void copyRow(MissionVO& mission, gameconfig::missionRow row) {
    mission.id = row.id();
    mission.displayName = row.displayName();
    mission.type = static_cast<int>(row.type());
    mission.model = static_cast<int>(row.model());
    mission.sort_type = row.sort_type();
    mission.targetNpcId = row.targetNpcId();
    mission.targetNpcWorlds = withRoleName(row.targetNpcWorlds());
    mission.completeNpcId = row.completeNpcId();
    mission.completeNpcWorlds = withRoleName(row.completeNpcWorlds());
    mission.maxDotimes = row.cycleNum();
    mission.taskTarget = row.taskTarget();
    mission.totalNum = row.num();
    mission.needFly = row.needFly();
    mission.opendayLimit = row.opendayLimit();
    mission.currenttaskid = row.currenttaskid();
    mission.rewardData = MissionModel::getMissionRewardVo(row);
}

void copyInfo(MissionVO& mission, const moxproto::p_mission_info& info) {
    mission.currentStatus = info.current_status();
    mission.preStatus = info.pre_status();
    mission.currentModelStatus = info.current_model_status();
    mission.preModelStatus = info.pre_model_status();
    mission.succTimes = info.succ_times();
    mission.maxTimes = info.max_times();
    mission.statusChangeTime = info.status_change_time();
    mission.acceptTime = info.accept_time();
    mission.acceptLevel = info.accept_level();
    // Appends, so the record has to arrive with an empty list.
    for (const auto& listener : info.listener_list()) mission.listenerList.push_back(toListener(listener));
}

// Starts from the table's amounts, not the record's, so repeated calls do not compound: 100
// experience in the row gives 300 at star 3 and 400 at a later star 4. Per-level rewards and items
// do not depend on the star.
void setStar(MissionVO& mission, int64_t star) {
    const auto row = gameconfig::mission().at(mission.id);
    mission.star = star;
    mission.rewardData.expReward = row.expReward() * star;
    mission.rewardData.moneyReward = row.moneyReward() * star;
    mission.rewardData.xiuweiReward = row.grade() * star;
}

// A quest that cannot be accepted yet goes to `completeNpcId`, as a finished one does.
int64_t npcOf(const MissionVO& mission) {
    return isOneOf(mission.status(), {MissionConstant::STATUS_ACCEPT, MissionConstant::STATUS_INDO})
               ? mission.targetNpcId
               : mission.completeNpcId;
}

/// Over an NPC's head an offer counts for more than a quest under way. Applied twice, this gives the status again.
int markRank(int status) {
    // With 1 for an offer, 2 for under way and 3 for finished, the ranks are 2, 1 and 3.
    return status == MissionConstant::STATUS_ACCEPT ? MissionConstant::STATUS_INDO
           : status == MissionConstant::STATUS_INDO ? MissionConstant::STATUS_ACCEPT
                                                    : status;
}

}  // namespace

MissionReward MissionModel::getMissionRewardVo(gameconfig::missionRow row) {
    MissionReward reward{.expReward = row.expReward(),
                         .levelExpReward = row.levelExpReward(),
                         .moneyReward = row.moneyReward(),
                         .levelMoneyReward = row.levelMoneyReward(),
                         .moneyIsBind = row.moneyIsBind(),
                         .xiuweiReward = row.grade(),
                         .rewardArray = {}};
    // The category picks its own reward column. For a category outside 1 to 3 only the items of
    // `reward4` are left.
    if (const int category = dataGlobal().myCategory; isOneOf(category, {1, 2, 3}))
        reward.rewardArray = row.reward(category);
    for (const auto& item : row.reward4()) reward.rewardArray.push_back(item);
    return reward;
}

// Null when the table has no row for the id; `updateCurAllMission` then skips the quest, so news
// about unknown quests does no harm to the rest of the message.
MissionModel::Record MissionModel::formatRenderMissionVO(const moxproto::p_mission_info& info) {
    const auto row = gameconfig::mission().find(info.id());
    if (!row) return nullptr;
    auto mission = std::make_shared<MissionVO>();
    copyRow(*mission, *row);
    copyInfo(*mission, info);
    // Has to follow `copyRow`, which sets the id that `setStar` looks up and the plain rewards
    // that it overwrites. A star quest that comes without a star counts as one star.
    if (mission->type == MissionConstant::MISSION_TYPE_STAR)
        setStar(*mission, info.int_list_1().empty() ? 1 : info.int_list_1(0));
    makeMissionVO(*mission);
    return mission;
}

void MissionModel::updateCurAllMission(const Record& record) {
    if (!record) return;
    // Only a replacement changes `lastTaskMission_`; a quest that is new to the map leaves it
    // alone.
    if (const auto old = std::exchange(curAllMission_[record->id], record)) lastTaskMission_ = old;
    if (MissionConstant::isMainLine(record->type)) mainMission_ = record;
    tellNpcs(*record);
}

void MissionModel::holdMainGoal(int model, const MissionListener& goal) {
    const MissionPtr main = getMainMission();
    // Works on a copy, so holders of the old record keep it unchanged and it becomes the last
    // replaced one. With no main-line quest a blank record is used, under its default id.
    auto record = main ? std::make_shared<MissionVO>(*main) : std::make_shared<MissionVO>();
    record->type = MissionConstant::MISSION_TYPE_MAIN;
    record->model = model;
    record->currentStatus = MissionConstant::STATUS_INDO;
    record->listenerList = {goal};
    makeMissionVO(*record);
    updateCurAllMission(record);
    dispatchMissionListUpdate();
}

// Does not touch `mainMission_`; `updateMissionList` clears that before it removes anything.
void MissionModel::delCurAllMission(int64_t id) {
    // This pointer keeps the record alive after the erase, for `lastTaskMission_` and for the
    // NPCs' signal.
    const MissionPtr mission = getListMission(id);
    if (!mission) return;
    curAllMission_.erase(id);
    lastTaskMission_ = mission;
    tellNpcs(*mission);
}

// Both ends are told, because a change of status can move the quest from its giver to its taker.
// If one NPC is both, the signal comes twice.
void MissionModel::tellNpcs(const MissionVO& mission) const {
    npcMissionsChanged.emit(mission.targetNpcId);
    npcMissionsChanged.emit(mission.completeNpcId);
}

void MissionModel::reset() {
    // The map is emptied before the first signal, so an NPC that asks for its quests in answer
    // finds none.
    for (const auto& [id, mission] : std::exchange(curAllMission_, {})) tellNpcs(*mission);
    sortMissionList_.clear();
    mainMission_ = lastTaskMission_ = nullptr;
}

void MissionModel::initMissionList(const moxproto::m_mission_list_toc& message) {
    reset();
    for (const auto& info : message.list()) updateCurAllMission(formatRenderMissionVO(info));
    dispatchMissionListUpdate(true);
}

void MissionModel::updateMissionList(const moxproto::m_mission_update_toc& message) {
    // From here on `getMainMission` searches the map, unless this update brings a main-line quest
    // that sets the shortcut again.
    mainMission_ = nullptr;
    bool bountyRemoved = false;
    for (const int64_t id : message.del_mission_list()) {
        // The type has to be read before the removal, after which the id no longer leads to a
        // record. Ids that are not held are passed over.
        if (const auto mission = getListMission(id))
            bountyRemoved |= mission->type == MissionConstant::MISSION_TYPE_STAR;
        delCurAllMission(id);
    }
    if (bountyRemoved) {
        // Quests listed in `mission_tips2` are worked out anew once the bounty has gone from the
        // map, even if the message does not mention them.
        for (auto& [id, mission] : curAllMission_)
            if (gameconfig::mission_tips2().contains(id)) makeMissionVO(*mission);
    }
    // Updates follow removals, so an id that is in both lists ends up held.
    for (const auto& info : message.update_mission_list()) updateCurAllMission(formatRenderMissionVO(info));
    dispatchMissionListUpdate();
}

void MissionModel::updateListener(int64_t id, const moxproto::p_mission_listener& listener) {
    const Record mission = valueOr(curAllMission_, id);
    if (!mission) return;
    // The one goal replaces the whole list, so a quest that had several keeps just this one.
    mission->listenerList = {toListener(listener)};
    makeMissionVO(*mission);
    dispatchMissionListUpdate();
}

// Raises `starChanged` in place of the list event; neither the order of the list nor the NPCs'
// marks depend on the star.
void MissionModel::updateMissionStar(int64_t id, int64_t star) {
    const Record mission = valueOr(curAllMission_, id);
    if (!mission) return;
    setStar(*mission, star);
    starChanged.emit(id, star);
}

MissionPtr MissionModel::setStatus(int64_t id, int currentStatus, int preStatus) {
    const Record mission = valueOr(curAllMission_, id);
    if (!mission) return nullptr;
    mission->currentStatus = currentStatus;
    mission->preStatus = preStatus;
    tellNpcs(*mission);
    return mission;
}

void MissionModel::dispatchMissionListUpdate(bool isInit) {
    sortMissionList_.clear();
    for (const auto& [id, mission] : curAllMission_) {
        // A quest with another status stays in the map and can still be found by id, but is not
        // listed.
        if (isOneOf(mission->status(), {MissionConstant::STATUS_CANNOT_ACCEPT, MissionConstant::STATUS_ACCEPT,
                                        MissionConstant::STATUS_INDO, MissionConstant::STATUS_FINISH}))
            sortMissionList_.push_back(mission);
    }
    // Lower `sort_type` first, then higher status: within one type a finished quest (3, compared
    // as -3) precedes an offer (1, as -1). Then comes the lower accept level, and the unique id
    // settles ties.
    std::ranges::sort(sortMissionList_, {}, [](const MissionPtr& mission) {
        return std::tuple(mission->sort_type, -mission->status(), mission->acceptLevel, mission->id);
    });
    dispatchEvent<EventType::MISSION_LIST_UPDATE>({.isInit = isInit});
}

MissionPtr MissionModel::getListMission(int64_t id) const {
    return valueOr(curAllMission_, id);
}

MissionPtr MissionModel::first(const std::function<bool(const MissionVO&)>& matches) const {
    for (const auto& [id, mission] : curAllMission_)
        if (matches(*mission)) return mission;
    return nullptr;
}

MissionPtr MissionModel::getMainMission() const {
    return mainMission_ ? mainMission_
                        : first([](const MissionVO& mission) { return MissionConstant::isMainLine(mission.type); });
}

MissionPtr MissionModel::getMissionByType(int type) const {
    return first([type](const MissionVO& mission) { return mission.type == type; });
}

MissionPtr MissionModel::getGuideMission() const {
    const MissionPtr main = getMainMission();
    return main ? main : getMissionByType(MissionConstant::MISSION_TYPE_BRANCH);
}

MissionPtr MissionModel::getZhanshiMission() const {
    return first([](const MissionVO& mission) { return mission.model == MissionConstant::MODEL_42; });
}

bool MissionModel::isMainMissionCanAccept() const {
    const MissionPtr main = getMainMission();
    return main && main->status() != MissionConstant::STATUS_CANNOT_ACCEPT;
}

int64_t MissionModel::getMainMissionMonsterId() const {
    // Narrower than `isMainLine`: a quest of another main-line type gives 0. So does a
    // `mainMission_` that is no hunt, without a search for another quest.
    const auto isHunt = [](const MissionVO& quest) {
        return quest.type == MissionConstant::MISSION_TYPE_MAIN && quest.model == MissionConstant::MODEL_2;
    };
    const MissionPtr mission = mainMission_ ? mainMission_ : first(isHunt);
    return mission && isHunt(*mission) ? mission->taskTarget : 0;
}

std::optional<MissionListener> MissionModel::runningMainGoal(int model) const {
    const MissionPtr mission = first([model](const MissionVO& quest) {
        return quest.status() == MissionConstant::STATUS_INDO && quest.type == MissionConstant::MISSION_TYPE_MAIN &&
               quest.model == model;
    });
    // Just the first goal is looked at, and a quest whose goals have not come yet counts as not
    // running.
    if (!mission || mission->listenerList.empty()) return std::nullopt;
    return mission->listenerList.front();
}

// With 9 needed it is true up to 7 and false from 8; with 1 needed it is true at 0 only.
bool MissionModel::isStrengthenTaskIsProcessing() const {
    // A goal of several strokes counts as reached one short.
    const auto goal = runningMainGoal(MissionConstant::MODEL_8);
    return goal && goal->current_num < goal->need_num - (goal->need_num > 1 ? 1 : 0);
}

bool MissionModel::isZhanshenTaskIsProcessing() const {
    const auto goal = runningMainGoal(MissionConstant::MODEL_69);
    return goal && goal->current_num < goal->need_num;
}

MissionModel::Missions MissionModel::getNpcMissionList(int64_t npcId) const {
    Missions missions;
    for (const auto& [id, mission] : curAllMission_)
        if (npcOf(*mission) == npcId) missions.push_back(mission);
    return missions;
}

MissionModel::Missions MissionModel::getNpcMissionIDListSorted(int64_t npcId) const {
    Missions missions = getNpcMissionList(npcId);
    std::erase_if(missions, [](const MissionPtr& mission) { return !mission->awaitsNpc(); });
    // Finished (3) comes before on offer (1), and the stable sort keeps equal statuses in id
    // order.
    std::ranges::stable_sort(missions, std::greater(), &MissionVO::status);
    return missions;
}

// Takes the highest rank and turns it back into a status. An offer and a quest under way rank 2
// and 1, so 2 wins and comes back as 1, the offer.
int MissionModel::getNpcMissionStaus(int64_t npcId) const {
    int best = 0;
    for (const MissionPtr& mission : getNpcMissionList(npcId)) best = std::max(best, markRank(mission->status()));
    return markRank(best);
}

bool MissionModel::getIsCollectMission(const MissionVO& mission) {
    const auto collects = [](const MissionListener& goal) {
        return goal.type == MissionConstant::LISTENER_TYPE_COLLECT;
    };
    return mission.status() == MissionConstant::STATUS_FINISH && std::ranges::any_of(mission.listenerList, collects);
}
