#pragma once

#include <map>

#include "base/Singleton.h"
#include "features/quests/mission/MissionVO.h"
#include "ui/model/BaseModel.h"

namespace moxproto {
class m_mission_list_toc;
class m_mission_update_toc;
class p_mission_info;
class p_mission_listener;
}  // namespace moxproto
namespace gameconfig {
class missionRow;
}

/// The role's quests. Every change but that of a star ends in MISSION_LIST_UPDATE. Where several quests answer a
/// query, the one with the lowest id does.
class MissionModel : public BaseModel, public Singleton<MissionModel> {
public:
    using Missions = std::vector<MissionPtr>;

    // --- The server's news
    void initMissionList(const moxproto::m_mission_list_toc& message);
    void updateMissionList(const moxproto::m_mission_update_toc& message);
    void updateListener(int64_t id, const moxproto::p_mission_listener& listener);
    void updateMissionStar(int64_t id, int64_t star);
    /// Ahead of the update that replaces the record, so nothing is announced. Null for a quest that is not held.
    MissionPtr setStatus(int64_t id, int currentStatus, int preStatus);
    void dispatchMissionListUpdate(bool isInit = false);
    /// Makes the main-line quest one under way with this single goal, and announces it: the state in which a feature
    /// points at what the goal asks (strengthening, the battle pet's upgrade), for kinds that no quest of the tables
    /// has yet.
    void holdMainGoal(int model, const MissionListener& goal);
    void reset();

    // --- Finding a quest
    MissionPtr getListMission(int64_t id) const;
    bool isHaveMissionById(int64_t id) const { return curAllMission_.contains(id); }
    /// In the tracker's order.
    const Missions& getMissionSortArr() const { return sortMissionList_; }
    /// Of any main-line type.
    MissionPtr getMainMission() const;
    MissionPtr getMissionByType(int type) const;
    MissionPtr getCurrMainMission() const { return getMissionByType(MissionConstant::MISSION_TYPE_MAIN); }
    MissionPtr getCurrStarMission() const { return getMissionByType(MissionConstant::MISSION_TYPE_STAR); }
    /// The main-line quest, or else a side quest.
    MissionPtr getGuideMission() const;
    MissionPtr getZhanshiMission() const;
    /// The record that was last removed or replaced.
    const MissionPtr& getLastTaskMission() const { return lastTaskMission_; }

    // --- About the main line
    bool isMainMissionCanAccept() const;
    /// 0 unless it is a kill quest.
    int64_t getMainMissionMonsterId() const;
    bool isStrengthenTaskIsProcessing() const;
    bool isZhanshenTaskIsProcessing() const;

    // --- By NPC: a quest is its giver's while it is on offer or under way, and otherwise its taker's
    Missions getNpcMissionList(int64_t npcId) const;
    /// Those that can be handed in, then those that can be accepted.
    Missions getNpcMissionIDListSorted(int64_t npcId) const;
    /// The status that the NPC's mark shows; 0 for none.
    int getNpcMissionStaus(int64_t npcId) const;

    /// Finished by gathering.
    static bool getIsCollectMission(const MissionVO& mission);
    static MissionReward getMissionRewardVo(gameconfig::missionRow row);

    Signal<int64_t /*npcId*/> npcMissionsChanged;
    Signal<int64_t /*missionId*/, int64_t /*star*/> starChanged;

    /// The quest whose do-quest request waits for its answer; 0 once it is finished.
    int64_t _doingMissionID = 0;
    /// The version of the quest data that the server last reported.
    int64_t mission_version = 0;

private:
    using Record = std::shared_ptr<MissionVO>;

    static Record formatRenderMissionVO(const moxproto::p_mission_info& info);
    void updateCurAllMission(const Record& record);
    void delCurAllMission(int64_t id);
    void tellNpcs(const MissionVO& mission) const;
    MissionPtr first(const std::function<bool(const MissionVO&)>& matches) const;
    std::optional<MissionListener> runningMainGoal(int model) const;

    std::map<int64_t, Record> curAllMission_;
    Missions sortMissionList_;
    /// The main-line quest among the latest news.
    MissionPtr mainMission_;
    MissionPtr lastTaskMission_;
};

inline MissionModel& missionModel() {
    return MissionModel::getInstance();
}
