#pragma once

#include <optional>

#include "base/Singleton.h"
#include "tables/blood.h"
#include "ui/model/BaseModel.h"

/// The role's blood line: a level from 0 to 31 that the server keeps, each level a life bonus by class, each raise
/// paid with the item that the level's row names.
class BloodSystemModel : public BaseModel, public Singleton<BloodSystemModel> {
public:
    static constexpr int64_t TOP_LEVEL = 31;

    struct BloodInfo {
        int64_t oldLevel = 0;
        int64_t newLevel = 0;
    };

    /// Read by other features' advancement pages.
    Field<int64_t> level;
    /// Each report of the level, changed or not; a listener sees the old `level` still.
    Signal<const BloodInfo&> bloodInfo;

    void updateBloodInfo(int64_t newLevel);

    static std::optional<gameconfig::bloodRow> getCurrBloodInfo(int64_t level);
    static std::optional<gameconfig::bloodRow> getNextBloodInfo(int64_t level);
    /// The item and count that raising the line from `level` takes; none without a row.
    static config::Item getUpgradeNeedInfo(int64_t level);
    /// The tier of a level, 1 to 7: 0 to 5 the first, then five levels each, 31 the last.
    static int tierOf(int64_t level);
    /// The life bonus of a row for a role class 1 to 3.
    static int64_t lifeOf(const gameconfig::bloodRow& row, int64_t category);
};
