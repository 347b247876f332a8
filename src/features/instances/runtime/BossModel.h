#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Singleton.h"
#include "config/InstanceMaps.h"
#include "game/widgets/sidePanel/KillConditions.h"
#include "runtime/events/EventArgs.h"
#include "tables/worldBoss.h"
#include "ui/model/BaseModel.h"

/// Who is in charge of the current map, which decides how it is left.
enum class BossStyle {
    WORLD_BOSS = 1,
    FAMILY_BOSS,
    MI_JING_SHI_LIAN_BOSS,
    TD_BOSS_FB,
    heroBoss,
    dialyBoss,
    personalBoss,
    daBaoBoss,
    crossServer,
    crossServerBossCopy,
    other,
    hallOfFame,
    guildGuardian,
};

struct BossViewOptions {
    BossStyle bossStyle = BossStyle::other;
};

DECLARE_PANEL_OPTIONS(OPEN_CLOSE_BOSS_VIEW, BossViewOptions);

struct ActNoticeGuide {
    int64_t actId = 0;
    /// The head has shown its guide bubble.
    bool isHavenGuide = false;
};

/// The state of the instance runtime, and what the whole client asks about the kind of a map.
class BossModel : public BaseModel, public Singleton<BossModel> {
public:
    // --- Maps by table

    static bool isInDailyFb(int64_t mapId);
    static bool isInGodStoneFb(int64_t mapId);
    static bool isInPersonalBossFb(int64_t mapId);
    static bool isInNewerDaBaoFbMap(int64_t mapId);
    static bool isInXuKongHaiYuFbMap(int64_t mapId);
    static bool isInZhuanShengShenDianFbMap(int64_t mapId);
    static bool isInShowBossInfoFbMap(int64_t mapId);
    static bool isInFbBossMap(int64_t mapId);
    static bool isRealmCopy(int64_t mapId);
    // A yes of these two also chooses the NPC at whom a treasure map is left.
    static bool isInGuaJiMap(int64_t mapId);
    static bool isDaoBaoMap(int64_t mapId);

    // --- Maps by id

    static bool isInVipDaBaoMap(int64_t mapId);
    static bool isInMonthVIPFbMap(int64_t mapId);
    static bool isInYeWaiFbMap(int64_t mapId);
    static bool isInBiWuMap(int64_t mapId);
    static bool isInKuaFuTowerMap(int64_t mapId);
    static bool inInFengMoLing(int64_t mapId) { return mapId == TOWER_DEFENCE_MAP_ID; }

    // --- The current map

    static bool isInMiJingShiLianMap();
    static bool isInBattleOfHonorMap();
    static bool inKuaFu1V1Map();
    static bool isInKuaFuBaoXiangMap();
    static bool isInKuaFu3V3Map();
    static bool isFamilyBossMapId();
    static bool isInWorldBossMap();

    // --- Activities

    static bool isCanEntryWorldBoss();
    static bool isHaveBiWuActivy(int64_t activityId);
    static bool isHaveWorldBossActivy(int64_t activityId);
    /// Whether an activity of that NPC is running.
    static bool isActivityIsOpen(int64_t npcId);
    /// The times of day of the NPC's activities, two a line.
    static std::string getAcitityTimeByNpcType(int64_t npcId);
    /// Today's boss of that event.
    static std::optional<gameconfig::worldBossRow> getCurBossVo(int64_t npcActionType);

    void addActNoticeShowId(int64_t activityId);
    /// Gives the number of notices that are left.
    size_t deleteActNoticeShowId(int64_t activityId);
    void clearActNoticeIdList() { actNoticeIdList_.clear(); }
    /// The most important notice that the role is old enough for.
    std::optional<int64_t> getActNoticeShowId() const;
    const std::vector<int64_t>& getActNoticeIdList() const { return actNoticeIdList_; }
    /// The notice's guide bubble has not yet run its course.
    bool isActGuideDue(int64_t activityId) const;
    void markActGuided(int64_t activityId);

    void setHaveActivityBox(bool have) { haveActivityBox_ = have; }
    bool getHaveActivityBox() const { return haveActivityBox_; }

    // --- The current instance

    void setCurBossStyle(BossStyle style = BossStyle::WORLD_BOSS) { bossStyle_ = style; }
    BossStyle getCurBossStyle() const { return bossStyle_; }
    /// Nothing until a kind of treasure map has been recognised.
    std::optional<int64_t> getQuitNpcId() const { return quitNpcId_; }

    /// The end time of the current map, as the server last told it; none from the entry into a map until it is told.
    void setSpareTime(int64_t countdown) { spareTime_ = countdown; }
    /// The map whose end time was kept is left: until the new map's comes, there is none.
    void clearSpareTime() { spareTime_.reset(); }
    std::optional<int64_t> getSpareTime() const { return spareTime_; }

    void setCopyFinish(bool finished) { copyFinish_ = finished; }
    bool isCopyFinish() const { return copyFinish_; }

    void setDialyBossInfo(std::vector<MonsterProgress> monsters) { dailyBossInfo_ = std::move(monsters); }
    const std::vector<MonsterProgress>& getDialyBossInfo() const { return dailyBossInfo_; }
    /// Counts a kill in the daily-boss record.
    void delMonster(int64_t typeId);

    /// The `relive_type` of the last own death.
    void setCurRebornStyle(int reliveType) { reliveType_ = reliveType; }
    int getCurRoleRebornStyle() const { return reliveType_; }

    static bool isHavePersonalBossMapCanEntry();

private:
    BossStyle bossStyle_ = BossStyle::WORLD_BOSS;
    int reliveType_ = 0;
    std::optional<int64_t> spareTime_;
    std::optional<int64_t> quitNpcId_;
    std::vector<MonsterProgress> dailyBossInfo_;
    bool copyFinish_ = false;
    bool haveActivityBox_ = false;
    std::vector<int64_t> actNoticeIdList_;
    std::vector<ActNoticeGuide> actNoticeGuide_;
};
