#pragma once

#include <optional>
#include <vector>

#include "base/Singleton.h"
#include "tables/yueka_boss.h"
#include "ui/model/BaseModel.h"

namespace moxproto {
class m_team_boss_info_toc;
}

/// The state of one boss that the server follows.
struct FieldBossRecord {
    static constexpr int NOT_REFRESHED = 1, REFRESHED = 2;

    int64_t typeid_ = 0;  ///< the monster
    int state = 0;

    bool isAlive() const { return state == REFRESHED; }
    bool operator==(const FieldBossRecord&) const = default;
};

/// The rebirth boss that the server assigns the role today.
struct GradeBossInfo {
    int64_t map_id = 0;
    int64_t left_times = 0;
};

/// Challenges of one team boss used today.
struct TeamBossTimesEntry {
    int64_t key = 0;  ///< the team boss
    int64_t val = 0;
};

/// The boss hall: the states of the field and diamond bosses, today's rebirth boss and team-boss counts, and the
/// counts behind the hall's red dots. `rewardNotice` tells when those must be counted again.
class BossFBModel : public BaseModel, public Singleton<BossFBModel> {
public:
    BossFBModel();

    /// Every tracked field boss of the last report, in the order of the boss hall.
    Field<std::vector<FieldBossRecord>> allBossList;
    /// Absent until the first report.
    Field<std::optional<GradeBossInfo>> gradeBossInfo;
    /// Absent until the server has told the day's counts.
    std::optional<std::vector<TeamBossTimesEntry>> teamBossInfo;
    std::vector<FieldBossRecord> goldbossInfo;
    /// The red dots may have changed.
    Signal<> rewardNotice;
    /// The lock on calling for teammates has ended.
    Signal<> inviteState;
    /// The news of the team rooms for the room panel: a reply of type 1 (the role's own team, first), 2 (the teams
    /// of a boss), 3 (a member changed), 4 (left) or 6 (joined).
    Signal<const moxproto::m_team_boss_info_toc&> teamRoomNews;
    /// A roll for a team boss's drop has ended, given up or finished.
    Signal<int64_t> rollFinished;

    void updateBossInfo(const std::vector<FieldBossRecord>& bosses);
    /// The living bosses that the role may fight now, the strongest first; counted again when the role's grade, level
    /// or super-VIP level has changed since, or when forced.
    const std::vector<FieldBossRecord>& getCurBossList(bool force = false);
    const std::vector<FieldBossRecord>& getAllBossList() const { return *allBossList; }

    void setGoldBoss(const std::vector<FieldBossRecord>& bosses);
    const std::vector<FieldBossRecord>& getGoldBoss() const { return goldbossInfo; }

    static bool isGradeBossMap();
    static bool isGradeBossMap(int64_t mapId);
    void setGradeBossInfo(const GradeBossInfo& info);
    /// Challenges left today; 1 before the server has told.
    int64_t getGradeBossTipNum() const;
    int64_t getGradeBossTimes() const { return getGradeBossTipNum(); }

    void setTeamBossInfo(std::vector<TeamBossTimesEntry> times) { teamBossInfo = std::move(times); }
    /// Team-boss challenges left today over the bosses open to the role; not clamped.
    int64_t getTeamBossTimes() const;
    bool getTeamBossInviteState() const { return inviteLocked_; }
    /// For 15 seconds after a call for teammates.
    void lockTeamBossInviteState();

    int64_t getBossInfoTimes() { return static_cast<int64_t>(getCurBossList().size()); }
    static int64_t getPersonalBossTimes();
    static int64_t getPrerogativeBossTimes();
    static int getBossScoreTimes();
    static bool isNotice() { return getBossScoreTimes() > 0; }
    /// The red-dot count of a tab of the boss instance panel.
    static int getTipNum(int tab);
    void updateTipNum() { rewardNotice.emit(); }

    /// The month-card bosses of the role's grade, or of the grade below.
    static std::optional<gameconfig::yueka_bossRow> getPrerogativeBossConfig();
    static bool isMonthBoss(int64_t typeId);

private:
    struct RoleStanding {
        int grade = 0;
        int64_t level = 0;
        int superVip = 0;
        bool operator==(const RoleStanding&) const = default;
    };

    void countCurrent(const std::vector<FieldBossRecord>& all);

    std::vector<FieldBossRecord> curBossList_;
    std::optional<RoleStanding> countedFor_;
    bool inviteLocked_ = false;
};
