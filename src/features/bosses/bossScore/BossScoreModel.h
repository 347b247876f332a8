#pragma once

#include <array>
#include <optional>

#include "base/Singleton.h"
#include "tables/bossScore.h"
#include "ui/model/BaseModel.h"

/// The boss score: a long track of levels, each bought with boss points and silver and adding a fixed bonus. It keeps
/// the level that the server reports and answers what the screens ask of the level table.
class BossScoreModel : public BaseModel, public Singleton<BossScoreModel> {
public:
    using Row = gameconfig::bossScoreRow;

    /// The cumulative bonus: the attack at the role's class (1 to 3), then defence (4), magic defence (5) and combat
    /// power (6); the other two class entries stay empty.
    using AttrValues = std::array<std::optional<int64_t>, 6>;

    /// The highest activated level, absent until the server has told it.
    Field<std::optional<int64_t>> level;
    Field<int64_t> exchangeNum;

    static std::optional<Row> getDataByLevel(int64_t level);
    /// Absent at the last level.
    static std::optional<Row> getNextLevelData(int64_t level);
    static AttrValues getAttrValues(int64_t level);
    static int64_t getMaxLevel();

    void setBossScoreInfo(int64_t level, int64_t exchangeNum);
    void setCurrLevel(int64_t level);
    int64_t getCurrLevel() const { return level->value_or(0); }
    int64_t getExchangeNum() const { return *exchangeNum; }

    /// 1 when the next level can be activated now, else 0.
    int getBossScoreTipNum() const;
};
