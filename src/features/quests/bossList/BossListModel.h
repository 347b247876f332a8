#pragma once

#include <map>
#include <vector>

#include "base/Singleton.h"
#include "ui/model/BaseModel.h"

/// The bosses of one level on one map.
struct BossEntry {
    int64_t map_id = 0;
    int boss_level = 0;
    int boss_num = 0;  ///< alive
    int grade = 0;     ///< rebirth tier
};

/// How many bosses are alive on the boss maps, for the panels that list them by map or by level.
class BossListModel : public BaseModel, public Singleton<BossListModel> {
public:
    struct Level {
        int boss_level = 0;
        int grade = 0;
    };

    void setBossList(std::vector<BossEntry> entries);
    /// Replaces the entry of that map and level, and never adds one. Ignores a map that is no boss map.
    void changeBossList(const BossEntry& entry);

    /// In the server's order.
    std::vector<BossEntry> getBossListByMap(int64_t mapId) const;
    /// In order of map id.
    std::vector<BossEntry> getBossListByBossLevel(int level) const;
    /// From the lowest up, each with the tier of its first entry in the last full list.
    const std::vector<Level>& getBossLevels() const { return levels_; }

    Signal<const BossEntry&> bossUpdated;

private:
    std::vector<BossEntry> entries_;
    std::vector<Level> levels_;
};
