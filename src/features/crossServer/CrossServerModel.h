#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Signal.h"
#include "base/Singleton.h"
#include "proto/cross_1v1.pb.h"
#include "proto/cross_4v4.pb.h"
#include "proto/cross_climb.pb.h"
#include "proto/cross_collect.pb.h"
#include "proto/cross_scrolls.pb.h"
#include "tables/crossClimbPoint.h"
#include "ui/model/BaseModel.h"

/// The hub panel, and the side panels of cross-server maps, stand this far below the top of the screen.
inline constexpr float CROSS_HUD_TOP = 156;

/// What the server reports of cross-server play that outlives a panel: the climbing tower's route, climbers and exits,
/// the boxes of the secret-treasure map, the current map's end time, the 1v1 arena's last reports, and the 3v3 arena's
/// first entry.
class CrossServerModel : public BaseModel, public Singleton<CrossServerModel> {
public:
    /// The map the role stands on.
    static int64_t currentMap();

    // --- The climbing tower

    static bool isTowerFloor(int64_t mapId);
    /// Floor n is map 60810 + n.
    static int64_t floorOf(int64_t mapId);

    /// Floor → the `id` of its correct exit in crossClimbPoint; empty until the server publishes the route.
    Field<std::map<int64_t, int64_t>> climbPoint;
    void setClimbPoint(const moxproto::m_cross_climb_points_toc& reply);
    bool isCrossCrossLine() const { return !climbPoint->empty(); }

    /// Sorted by `rank`, lowest first.
    Field<std::vector<moxproto::p_climb_rank>> climbRankInfo;
    void setClimbRankInfo(std::vector<moxproto::p_climb_rank> list);

    bool getIsGuideFlag() const { return guideFlag_; }
    void setIsGuideFlag(bool flag) { guideFlag_ = flag; }

    void setBeforeJumpMapId(int64_t mapId) { beforeJumpMapId_ = mapId; }
    int64_t getBeforeJumpMapId() const { return beforeJumpMapId_; }

    /// The exit to walk to from the current floor toward `targetMap`: the correct one upward, another one otherwise.
    std::optional<gameconfig::crossClimbPointRow> getCorrectPointConfig(int64_t targetMap) const;

    struct ExitText {
        bool known = false;
        std::string text;
    };
    /// The exit of the current floor that the server has told, as the player reads it.
    ExitText getMapClimbPoint() const;
    /// Remembers the exit that the server names for the current floor.
    void setMapClimbPoint(int64_t mapId, int64_t point);
    void clearMapClimbPoint() { mapClimbPoint.set({}); }
    /// Map → the exit the server named for it.
    Field<std::map<int64_t, int64_t>> mapClimbPoint;
    /// Also forgets the lucky pet's time and the waves.
    void clearClimbInfo();

    /// The lucky pet's next refresh, in server seconds; each report starts its count again.
    Field<int64_t> luckPigTime;
    /// The chest's and boss's waves and states, by the type of the report.
    Field<std::map<int32_t, std::string>> climbInfo;
    /// The arrival at a floor.
    Signal<const moxproto::m_cross_climb_notify_toc&> climbNotify;

    // --- The secret-treasure map

    Field<std::map<int64_t, moxproto::p_secret_box>> secretMapInfo;
    void setSecretMapInfo(const moxproto::m_cross_scrolls_map_info_toc& reply);
    void changeSecretMapInfo(const moxproto::p_secret_box& box);
    void changeSecretMapInfoState(int64_t boxId);
    bool isBoxTaken(int64_t boxId) const;
    /// By box, the tenths of its worth to pay, as its last report said; 0 free.
    std::map<int64_t, int32_t> boxDiscounts;
    /// A box's content and price have come.
    Signal<int64_t> boxInfoArrived;
    /// A box has been taken.
    Signal<int64_t> boxTaken;

    /// When the stay on the current map ends, in server seconds; 0 until the server has said.
    Field<int64_t> fbSpareTime;
    /// The goods id of the secret scroll whose treasure the role is on its way to dig; 0 for none.
    int64_t treasureLock = 0;

    // --- The 1v1 arena: the last report of each kind, each replaced whole by the next

    /// Ranking type → its entries: 1 the whole ranking, 2 the role's own standing first.
    Field<std::map<int32_t, std::vector<moxproto::p_cross_1v1_rank>>> rankInfo;
    void setRankInfo(const moxproto::m_cross_1v1_rank_toc& reply);
    /// The role's own entry of the last standing, or an empty one.
    moxproto::p_cross_1v1_rank ownStanding() const;
    /// Reordered so that in every pairing the one who went through stands first.
    Field<moxproto::m_cross_1v1_rank_promote_toc> rankPromoteInfo;
    void setRankPromoteInfo(moxproto::m_cross_1v1_rank_promote_toc bracket);
    /// The last waiting count-down.
    Field<moxproto::m_cross_1v1_notify_toc> noticeMsg;
    Field<moxproto::m_cross_1v1_state_toc> csState;
    Field<moxproto::m_cross_1v1_pk_info_toc> pkInfo;
    Field<moxproto::m_cross_1v1_result_toc> resultInfo;
    Field<moxproto::m_cross_1v1_reward_info_toc> rewardInfo;
    Field<moxproto::m_cross_1v1_promote_lose_toc> loseInfo;
    /// The reward of the contest has been claimed.
    Signal<> rewardClaimed;

    // --- The battle chest

    /// The instance's end and the next boss and iron chests.
    Field<moxproto::m_cross_collect_info_toc> collectInfo;
    /// The role's camp, 1 or 2; 0 until the server has said.
    Field<int32_t> csBattleChestCamp;
    /// What the role has collected, as it is reported; not kept.
    Signal<const moxproto::m_cross_collect_num_toc&> collectNum;

    // --- The devil island's bonfires

    /// The times that the last news of spent fires gave.
    struct BonFireTime {
        int64_t big_bonfire = 0;
        int64_t littile_bonfire = 0;
    };
    Field<BonFireTime> bonFireTime;

    // --- The 3v3 arena (its messages keep the name "4v4")

    /// The last team information; its `self_team` follows each team change.
    Field<moxproto::m_cross_4v4_team_info_toc> teamInfo;
    void changeMySelfTeam(const moxproto::p_cross_4v4_team& team);
    const moxproto::p_cross_4v4_team& selfTeam() const { return teamInfo->self_team(); }
    /// News for the lobby, after `teamInfo` holds the change; `teamInfoArrived` is that of a whole new report.
    Signal<> teamInfoArrived, teamCreated, teamJoined, teamLeft, teamKicked, readyCancelled, gameMissed;
    /// The team is signed up; the matched teams are taken in at this server time.
    Signal<int64_t> signedUp;

    /// The fighters of the current entry into the arena, and when the fight ends.
    const moxproto::m_cross_4v4_map_info_toc& getCrossServerMapInfo() const { return crossMapInfo_; }
    /// The first roster of an entry counts both sides afresh; a later one names who has fallen.
    void setCrossSeverMapInfo(const moxproto::m_cross_4v4_map_info_toc& roster);
    /// Mates' names green, enemies' red, for those in view.
    void changePersonNameColor() const;
    /// A fighter has left the map.
    void setTeamNum(int64_t roleId);
    /// Whether a listed fighter is a mate; nothing for one not listed.
    std::optional<bool> isInMyTeam(int64_t roleId) const;
    /// The fighters of each side still in the arena.
    Field<int> myNum, otherNum;
    /// A roster has been taken in.
    Signal<> rosterArrived;

    /// The next map information of the arena is the first of a new entry.
    void setSetFirstIn(bool first) { firstIn_ = first; }
    /// The entry is over: its roster, and the end of its fight, are no longer the arena's.
    void forgetRoster() { crossMapInfo_.Clear(); }

private:
    int64_t beforeJumpMapId_ = 0;
    bool guideFlag_ = false;
    bool firstIn_ = true;
    moxproto::m_cross_4v4_map_info_toc crossMapInfo_;
    int64_t myTeamId_ = 0;
};
