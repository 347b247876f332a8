#pragma once

#include <map>
#include <optional>
#include <span>
#include <vector>

#include "base/Singleton.h"
#include "config/derived/Instances.h"
#include "game/widgets/sidePanel/KillConditions.h"
#include "runtime/state/GameGlobal.h"
#include "ui/model/BaseModel.h"

namespace moxproto {
class m_xinghun_fb_info_toc;
}

/// The instance that the role is in, as the enter reply and the kills since then describe it.
struct InstanceRun {
    int64_t mapId = 0;  ///< 0 outside, and until the reply has come
    std::vector<MonsterProgress> monsters{};
    bool isRewarded = false;
    int64_t remainTime = 0;  ///< in seconds, at the entry
    /// Of a dungeon that comes in waves; 0 for others.
    int64_t curWave = 0;
    int64_t totalWave = 0;
};

struct SuperVipBoss {
    int64_t map_id = 0;
    int64_t type_id = 0;
    int64_t born_time = 0;
};

/// Today's entries of each instance and the progress of the current one. Watched whole, it tells of every change of
/// the entries.
class DungeonModel : public BaseModel, public Singleton<DungeonModel> {
public:
    using Instance = gameconfig::everyDayFBVORow;
    using TreasureMap = gameconfig::dabaoFbVORow;

    // --- The current map

    Field<InstanceRun> run;
    /// When the stay ends, in server seconds; 0 until the server has told it for this map.
    Field<int64_t> endTime;
    /// With the monster's type, after it has been counted in `run`.
    Signal<int64_t> monsterKilled;
    /// With the map that has been left by the quit request.
    Signal<int64_t> left;

    /// The kill conditions in a reply's triples, the smallest first.
    static std::vector<MonsterProgress> getMonsterArrHandler(std::span<const int64_t> monsterList);

    // --- Entries

    /// With the map whose sweep has been done and now waits for its reward to be taken.
    Signal<int64_t> swept;

    /// Takes triples of map, entries used and entries bought.
    void saveCopyProgress(std::span<const int64_t> enterList);
    /// Counts one entry as used.
    void updateCopyProgress(int64_t mapId);
    /// Never below 0.
    int64_t getFBRemainNum(int64_t mapId) const;
    /// Of all personal bosses that are open to the role.
    int64_t getFBRemainNum() const;
    // Nothing for a map that the server has not counted.
    std::optional<int64_t> getFBRemainNumByMapId(int64_t mapId) const;
    std::optional<int64_t> getFBTotalBuyNum(int64_t mapId) const;
    std::optional<int64_t> getFBEnterNum(int64_t mapId) const;

    bool checkEveryDayFbTimes() const;
    bool checkCaiLiaoFbTimes() const;
    /// The server day on which the instance opens, while that is still to come.
    static std::optional<int64_t> checkLimitOpenDay(const Instance& instance);

    // --- Lists, in the order of their panels

    static std::vector<Instance> getEveryDayFBVO();
    static std::vector<Instance> getCailLiaoFBVO();
    static std::vector<TreasureMap> getXuKongHaiYuVO();
    static std::vector<TreasureMap> getSafeGuaJiVO();
    static std::vector<TreasureMap> getVIPGuaJiVO();

    // --- Kinds of maps

    /// 0 for a map that is no counted instance.
    static int64_t copyTypeOf(int64_t mapId = gameGlobal().map.mapId);
    static bool isCailiaoFB(int64_t mapId = gameGlobal().map.mapId);
    static bool isPersonalFB(int64_t mapId = gameGlobal().map.mapId);
    static bool isJinjieFB(int64_t mapId = gameGlobal().map.mapId);
    static bool isShiWangDianFB(int64_t mapId = gameGlobal().map.mapId);
    static bool getFactionBossFB(int64_t mapId = gameGlobal().map.mapId);
    static bool getIsXingHunFB(int64_t mapId = gameGlobal().map.mapId);

    // --- The star-soul instance

    /// Each time the server has told it.
    Signal<> xinghunFBInfoCame;
    void setXingHunFBInfo(const moxproto::m_xinghun_fb_info_toc& info);
    /// Null until the server has told it.
    const moxproto::m_xinghun_fb_info_toc* getXingHunFBInfo() const { return xinghunFBInfo_.get(); }
    /// The map's boss for the role's grade.
    static std::optional<gameconfig::xinghunFB_monsterRow> getXingHunFBMonster(int64_t mapId = gameGlobal().map.mapId);
    static int64_t getXingHunFBMax();
    /// The stage after that of the current map.
    static std::optional<gameconfig::xinghunFB_monsterRow> getNextXingHunFB();

    // --- Treasure and super-VIP maps

    /// By map, how many roles are on it.
    TableField<int64_t, int64_t> guajiNumTbl;
    int64_t getDaBaoFBRoleNum(int64_t mapId) const { return valueOr(guajiNumTbl.get(), mapId); }

    Field<std::vector<SuperVipBoss>> svip_map_info;
    void setMapInfo(std::vector<SuperVipBoss> bosses);
    void changeMapInfo(const SuperVipBoss& boss);
    const std::vector<SuperVipBoss>& getMapInfo() const { return *svip_map_info; }

private:
    struct Entries {
        int64_t remaining = 0;  ///< may be below 0
        int64_t bought = 0;
        int64_t used = 0;
        bool operator==(const Entries&) const = default;
    };

    std::optional<int64_t> countOf(int64_t mapId, int64_t Entries::*count) const;
    int64_t materialEntries(const Instance& instance) const;
    void announceEntries(bool isInit = false) const;

    std::map<int64_t, Entries> entries_;
    bool hasCounted_ = false;
    std::shared_ptr<const moxproto::m_xinghun_fb_info_toc> xinghunFBInfo_;
};
